// The test menu's own state and the rules it applies without any window: the list lines
// with their marks, which tests are released, and where a dictation recording lies.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

// Remembered list index; changed only by a selection change while the keyboard picture
// is hidden.
inline std::int32_t MenuSelection = 0;
inline bool MenuFirstActivation = true;
// Descriptions are drawn only from the menu's creation until it closes.
inline bool InfoPanelLive = false;
// Ticks of the notice timer since the notice appeared.
inline std::uint8_t NoticeTicks = 0;

// "Test  12  ××" in cp1250: one mark per graded result. More than three results, which
// this program never stores, show as three marks and a plus sign.
std::string TestListLine(int testNumber);

// Why test N may not be written yet, or an empty text when it may. Course 1 words the
// missing test 8 differently on the double-click path.
QString TestRefusal(int testNumber, bool doubleClick);

// The first drive from C to Z whose "\Diktaty" folder holds the file, or '-' when none does.
char FindDictationDrive(const std::string& fileName);
// Host path of the recording "Test" + N + ".wav": the working directory first, then the
// drives. Empty when there is none.
QString FindDictationRecording(int testNumber);

void ResetMenuState();

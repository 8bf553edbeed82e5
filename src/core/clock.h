// The pure parts of the clock, the school bell panel and the metronome.
#pragma once

#include <QString>
#include <string>
#include <vector>

// "Čas je  MM:SS" for the seconds of writing.
QString clockCaption(int elapsedSeconds);

// Bell times as hours * 100 + minutes, ended by 2400. Only the number at the start of each
// line is read. A file without 2400 ends at its last number, and at most 30 numbers are
// taken; 2400 is then added. False when a line does not start with a number.
bool parseBellSchedule(const std::string& text, std::vector<int>& bells);

struct BellPanelText {
    QString when;      // "Zvonit bude v HH:MM hodin"
    QString remaining; // "Do zvonění chybí HH:MM minut"
    bool urgent;       // less than 6 minutes: shown in red
};
BellPanelText computeBellPanel(const std::vector<int>& bells, int nowHhmm);

// Metronome beat interval in ms: 60000 / tempo, to the nearest integer, a half to even.
int metronomeInterval(int tempo);
// Beats per minute shown for an interval: 60000 / interval, rounded likewise.
int tempoOfInterval(int intervalMs);
// The tempo a test starts with: the fair speed of its row.
int startTempo(int testNumber);
inline constexpr int MinTempo = 50;
inline constexpr int MaxTempo = 300;

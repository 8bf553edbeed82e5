// The key hints and the notice that the typing screen and the test menu show, each written
// once.
#pragma once

inline constexpr char KeyboardHint[] = "Alt D - klávesnice";
// Over the keyboard picture.
inline constexpr char CloseKeyboardHint[] = "mezerník - zavření okna";
// Course 2: the dictation is offered, and Alt S has switched it on.
inline constexpr char DictationHint[] = "Alt S - bez diktátu";
inline constexpr char DictationOnHint[] = "Alt S - diktovat text";
// Followed by the tempo in brackets once a run is prepared.
inline constexpr char MetronomeHint[] = "Alt J - metronom";
inline constexpr char EndEarlyHint[] = "Alt K - předčasné ukončení";
// Above the rows' error totals.
inline constexpr char ErrorsHeading[] = "chyby";
// A key or a mouse button that has no use here.
inline constexpr char RefusedCommand[] = "Nedovolený příkaz";

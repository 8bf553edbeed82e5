/*
 * Reads the classroom set-up text line by line over the given defaults, storing each recognised
 * key into the setup and collecting Czech problem texts tagged with their line numbers. The folder
 * keys of both courses are accepted, but missingCourseFolders checks only this build's course.
 * studentCodeFromLogin applies the chosen rule to a login name and returns either a code or a
 * problem text, never both.
 */
#include "core/classroom.h"

#include "core/student.h"

#include <algorithm>
#include <map>

namespace {
// Strips spaces, tabs and CR from both ends, so CR LF line ends and indentation reach neither keys
// nor values; an all-blank string gives an empty one.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Wraps the text in Czech quotation marks for the problem messages.
std::string quoted(const std::string& s) {
    return "„" + s + "“";
}

// Lists course 2's keys before course 1's, then the rule's key, for the unknown-key message.
std::string knownKeys() {
    return courseFolderKey(2) + ", " + classFolderKey(2) + ", " + courseFolderKey(1) + ", " +
           classFolderKey(1) + ", " + CodeRuleKey;
}

// The folder a key sets, or nothing for the rule's key and unknown keys.
std::string* folderOf(ClassroomSetup& setup, const std::string& key) {
    // Both editions are tried, so a file shared by both programs may set either course's folders.
    for (int edition = 1; edition <= 2; ++edition) {
        CourseFolders& folders = setup.courses[edition - 1];
        if (key == courseFolderKey(edition)) return &folders.course;
        if (key == classFolderKey(edition)) return &folders.classDir;
    }
    return nullptr;
}
} // namespace

std::string courseFolderKey(int edition) {
    return "kurz" + std::to_string(edition) + "_slozka";
}

std::string classFolderKey(int edition) {
    return "kurz" + std::to_string(edition) + "_trida";
}

ParsedClassroomSetup parseClassroomSetup(const std::string& text, const ClassroomSetup& defaults) {
    ParsedClassroomSetup parsed{defaults, {}};
    std::map<std::string, int> seen; // key -> line it was set on
    // A leading UTF-8 byte order mark is skipped so that it does not become part of the first key.
    std::size_t pos = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    // The loop runs while pos <= size, so a last line without '\n' is still read. After a final
    // '\n', one empty line is read and skipped, and pos then passes the size.
    for (int lineNumber = 1; pos <= text.size(); ++lineNumber) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        const std::string line = trimmed(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line[0] == '#') continue;
        const auto problem = [&](const std::string& what) {
            parsed.problems.push_back({{}, lineNumber, QString::fromStdString(what)});
        };
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            problem("chybí „=“, každý řádek má tvar klíč = hodnota");
            continue;
        }
        const std::string key = trimmed(line.substr(0, equals));
        const std::string value = trimmed(line.substr(equals + 1));
        std::string* folder = folderOf(parsed.setup, key);
        if (!folder && key != CodeRuleKey) {
            problem("neznámý klíč " + quoted(key) + "; známé klíče jsou " + knownKeys());
            continue;
        }
        // The key is marked as seen before its value is checked. So a first "kurz2_slozka = rel"
        // (a relative path problem) followed by a valid line with the same key still reports the
        // second line as a repeat.
        if (const auto [it, fresh] = seen.emplace(key, lineNumber); !fresh) {
            problem("klíč " + key + " je nastaven už na řádku " + std::to_string(it->second));
            continue;
        }
        if (folder) {
            // An empty value passes this check and stores an empty path, which clears a default
            // and leaves the folder unset.
            if (!value.empty() && value[0] != '/')
                problem(key + " musí být celá cesta ke složce, začínající „/“, ne " +
                        quoted(value));
            else
                *folder = value;
        } else if (value == "cislice") {
            parsed.setup.codeRule = StudentCodeRule::TrailingDigits;
        } else if (value == "jmeno") {
            parsed.setup.codeRule = StudentCodeRule::WholeLoginName;
        } else {
            problem(std::string(CodeRuleKey) + " smí být „cislice“ nebo „jmeno“, ne " +
                    quoted(value));
        }
    }
    return parsed;
}

Problems missingCourseFolders(const ClassroomSetup& setup) {
    Problems problems;
    const std::string course = std::to_string(CourseEdition);
    if (setup.thisCourse().course.empty())
        problems.push_back({{},
                            0,
                            QString::fromStdString("není nastavena složka kurzu " + course +
                                                   ": správce ji musí zapsat jako " +
                                                   courseFolderKey() + " = /cesta/ke/složce")});
    if (setup.thisCourse().classDir.empty())
        problems.push_back({{},
                            0,
                            QString::fromStdString("není nastavena složka třídy (kde jsou soubory "
                                                   "žáků): správce ji musí zapsat jako " +
                                                   classFolderKey() + " = /cesta/ke/složce")});
    return problems;
}

StudentCode studentCodeFromLogin(StudentCodeRule rule, const std::string& login) {
    const std::string name = quoted(login);
    const std::string otherRule =
        "; správce musí v klíči " + std::string(CodeRuleKey) + " zvolit jiné pravidlo";
    if (rule == StudentCodeRule::TrailingDigits) {
        // Trace: "zak07" has its last non-digit 'k' at index 2, so the digits are "07". An
        // all-digit "123" gives npos + 1 = 0 and keeps the whole login. "zak" gives an empty tail
        // and the problem below.
        const auto digitsFrom = login.find_last_not_of("0123456789") + 1; // npos + 1 == 0
        const std::string digits = login.substr(digitsFrom);
        if (digits.empty())
            return {{},
                    "přihlašovací jméno " + name +
                        " nekončí číslicemi kódu žáka (například zak07)" + otherRule +
                        " nebo žákům založit taková jména"};
        if (digits.size() > StudentCodeMax)
            return {{},
                    "přihlašovací jméno " + name + " končí více než " +
                        std::to_string(StudentCodeMax) + " číslicemi, kód žáka má nejvýše " +
                        std::to_string(StudentCodeMax) + otherRule};
        return {digits, {}};
    }
    // The whole login is used when it has 1 to StudentCodeMax characters, is not "." or "..", and
    // has no slash, backslash, space or tab.
    const bool plain = !login.empty() && login.size() <= StudentCodeMax && login != "." &&
                       login != ".." && login.find_first_of("/\\ \t") == std::string::npos;
    if (!plain)
        return {{},
                "přihlašovací jméno " + name + " nemůže být kódem žáka (ten má 1 až " +
                    std::to_string(StudentCodeMax) + " znaky bez „/“ a mezer)" + otherRule};
    return {login, {}};
}

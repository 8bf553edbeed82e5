/*
 * Checks the classroom setup. parseClassroomSetup reads "key = value" lines over the given
 * defaults and collects problems with their line numbers. missingCourseFolders checks the folders
 * of the running course edition. studentCodeFromLogin turns a login name into a student code by
 * the configured rule.
 */
#include "core/classroom.h"

#include <gtest/gtest.h>

namespace {
// Both course folders are set and the class folders are left empty, so each case shows which keys
// overrode which default.
ClassroomSetup demoDefaults() {
    ClassroomSetup setup;
    setup.courses[0].course = "/usr/share/vorlen/kurz1";
    setup.courses[1].course = "/usr/share/vorlen/kurz2";
    return setup;
}

// Lists the problems one per line for failure messages.
std::string problemsOf(const ParsedClassroomSetup& parsed) {
    std::string all;
    for (const Problem& p : parsed.problems)
        all += std::to_string(p.line) + ": " + p.what.toStdString() + "\n";
    return all;
}
} // namespace

TEST(ClassroomSetup, ValidFilesSetTheFoldersAndTheRule) {
    const struct {
        const char* name;
        std::string text;
        std::string course2, class2, class1;
        StudentCodeRule rule;
    } cases[] = {
        {"empty file keeps the defaults", "", "/usr/share/vorlen/kurz2", "", "",
         StudentCodeRule::TrailingDigits},
        {"comments, blank lines, CR LF, spaces around =",
         "# komentář\r\n\r\n  kurz2_trida=/srv/trida  \r\n\tkod_zaka = jmeno\r\n",
         "/usr/share/vorlen/kurz2", "/srv/trida", "", StudentCodeRule::WholeLoginName},
        {"every key, byte order mark, no line end at the end",
         "\xEF\xBB\xBFkurz2_slozka = /opt/k2\nkurz2_trida = /mnt/třída 2.A\n"
         "kurz1_slozka = /opt/k1\nkurz1_trida = /mnt/k1\nkod_zaka = cislice",
         "/opt/k2", "/mnt/třída 2.A", "/mnt/k1", StudentCodeRule::TrailingDigits},
        {"an empty value unsets the default", "kurz2_slozka =\n", "", "", "",
         StudentCodeRule::TrailingDigits},
        {"a value may hold =", "kurz2_trida = /srv/a=b\n", "/usr/share/vorlen/kurz2", "/srv/a=b",
         "", StudentCodeRule::TrailingDigits},
    };
    for (const auto& c : cases) {
        // The cases show how keys map: kurz2_slozka and kurz2_trida set courses[1].course and
        // classDir, kurz1_slozka and kurz1_trida set courses[0], and kod_zaka sets the rule, with
        // "jmeno" meaning the whole login and "cislice" meaning trailing digits.
        const ParsedClassroomSetup parsed = parseClassroomSetup(c.text, demoDefaults());
        EXPECT_TRUE(parsed.problems.empty()) << c.name << "\n" << problemsOf(parsed);
        EXPECT_EQ(parsed.setup.courses[1].course, c.course2) << c.name;
        EXPECT_EQ(parsed.setup.courses[1].classDir, c.class2) << c.name;
        EXPECT_EQ(parsed.setup.courses[0].classDir, c.class1) << c.name;
        // Only the every-key case sets course 1's folder; every other case must leave its default.
        EXPECT_EQ(parsed.setup.courses[0].course,
                  c.course2 == "/opt/k2" ? "/opt/k1" : "/usr/share/vorlen/kurz1")
            << c.name;
        // With no kod_zaka line, the rule stays TrailingDigits.
        EXPECT_EQ(parsed.setup.codeRule, c.rule) << c.name;
    }
}

TEST(ClassroomSetup, WrongLinesAreReportedWithTheirLineAndWhatToSet) {
    const struct {
        std::string text;
        int line;
        std::string mentions;
    } cases[] = {
        {"kurz2_trida /srv/trida\n", 1, "chybí „=“"},
        {"# a\nkurz3_trida = /srv\n", 2, "neznámý klíč „kurz3_trida“"},
        {"Kurz2_trida = /srv\n", 1, "známé klíče jsou kurz2_slozka, kurz2_trida"},
        {"kurz2_trida = /a\n\nkurz2_trida = /b\n", 3, "už na řádku 1"},
        {"kurz2_trida = trida\n", 1, "kurz2_trida musí být celá cesta"},
        {"kurz1_slozka = ~/kurz1\n", 1, "kurz1_slozka musí být celá cesta"},
        {"kod_zaka = zeptat\n", 1, "kod_zaka smí být „cislice“ nebo „jmeno“"},
        {"kod_zaka =\n", 1, "kod_zaka smí být"},
    };
    // Keys are case-sensitive, and a repeated key is reported on its second line, naming the
    // first. Folder values must be full paths. An empty kod_zaka value is an error, while an empty
    // folder value only clears the folder.
    for (const auto& c : cases) {
        const ParsedClassroomSetup parsed = parseClassroomSetup(c.text, demoDefaults());
        // Each bad text must give exactly one problem, so one bad line cannot set off further
        // reports.
        ASSERT_EQ(parsed.problems.size(), 1u) << c.text << problemsOf(parsed);
        EXPECT_EQ(parsed.problems[0].line, c.line) << c.text;
        EXPECT_NE(parsed.problems[0].what.toStdString().find(c.mentions), std::string::npos)
            << c.text << problemsOf(parsed);
    }
}

TEST(ClassroomSetup, AWrongLineLeavesTheValueItWouldHaveSet) {
    const ParsedClassroomSetup parsed = parseClassroomSetup(
        "kurz2_trida = /a\nkurz2_trida = /b\nkurz2_slozka = relativni\n", demoDefaults());
    // The repeated key and the relative path are the two problems. Neither line changes the setup,
    // so the first value /a and the default course folder remain.
    EXPECT_EQ(parsed.problems.size(), 2u) << problemsOf(parsed);
    EXPECT_EQ(parsed.setup.courses[1].classDir, "/a");
    EXPECT_EQ(parsed.setup.courses[1].course, "/usr/share/vorlen/kurz2");
}

TEST(ClassroomSetup, ThisCourseNeedsBothFoldersTheOtherCourseNone) {
    ClassroomSetup setup;
    // other is the course number not being run: 1 in edition 2, otherwise 2. The array index is
    // the number minus 1.
    const int other = CourseEdition == 2 ? 1 : 2;
    setup.courses[other - 1] = {"/x", "/y"};
    const Problems missing = missingCourseFolders(setup);
    // When both folders of this course are missing there are two problems, course folder first,
    // each naming its key followed by " = ".
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_NE(missing[0].what.toStdString().find(courseFolderKey() + " = "), std::string::npos)
        << missing[0].what.toStdString();
    EXPECT_NE(missing[1].what.toStdString().find(classFolderKey() + " = "), std::string::npos)
        << missing[1].what.toStdString();

    setup.courses[CourseEdition - 1] = {"/x", "/y"};
    EXPECT_TRUE(missingCourseFolders(setup).empty());
    // Empty folders of the other course are not a problem.
    setup.courses[other - 1] = {};
    EXPECT_TRUE(missingCourseFolders(setup).empty());
}

TEST(StudentCodeFromLogin, ByTheRule) {
    const struct {
        StudentCodeRule rule;
        std::string login;
        std::string code; // empty: a problem naming the key of the rule
    } cases[] = {
        {StudentCodeRule::TrailingDigits, "zak07", "07"},
        {StudentCodeRule::TrailingDigits, "novak3", "3"},
        {StudentCodeRule::TrailingDigits, "2a123", "123"},
        {StudentCodeRule::TrailingDigits, "42", "42"},
        {StudentCodeRule::TrailingDigits, "ucitel", ""},
        {StudentCodeRule::TrailingDigits, "zak07a", ""},
        {StudentCodeRule::TrailingDigits, "zak0007", ""}, // would be cut to another student
        {StudentCodeRule::TrailingDigits, "", ""},
        {StudentCodeRule::WholeLoginName, "07", "07"},
        {StudentCodeRule::WholeLoginName, "abc", "abc"},
        {StudentCodeRule::WholeLoginName, "zak07", ""},
        {StudentCodeRule::WholeLoginName, "", ""},
        {StudentCodeRule::WholeLoginName, "..", ""},
        {StudentCodeRule::WholeLoginName, "a/b", ""},
        {StudentCodeRule::WholeLoginName, "a b", ""},
    };
    // A refused login gives an empty code and a problem that quotes the login and names the rule's
    // key; an accepted one gives no problem. "zak0007" is refused though "zak07" passes, and
    // WholeLoginName refuses "..", "/" and spaces.
    for (const auto& c : cases) {
        const StudentCode code = studentCodeFromLogin(c.rule, c.login);
        EXPECT_EQ(code.code, c.code) << c.login;
        if (c.code.empty()) {
            EXPECT_NE(code.problem.find("„" + c.login + "“"), std::string::npos) << code.problem;
            EXPECT_NE(code.problem.find(CodeRuleKey), std::string::npos) << code.problem;
        } else {
            EXPECT_TRUE(code.problem.empty()) << c.login << ": " << code.problem;
        }
    }
}

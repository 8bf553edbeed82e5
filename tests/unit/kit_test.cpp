// The course kit tool: what it writes must read back through the program's own loaders,
// and bad sources must be refused with the file, the line and what is wrong.
#include "core/chartable.h"
#include "core/clock.h"
#include "core/codepage.h"
#include "core/edition.h"
#include "core/record.h"
#include "platform/messagebox.h"
#include "storage/studentfiles.h"
#include "storage/testfile.h"
#include "support/workdir.h"
#include "tool/dictation.h"
#include "tool/workingdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <SDL.h>
#include <gtest/gtest.h>
#include <map>

namespace {
// The kit sources are found relative to the test data directory given by VORLEN_TEST_DATA, two
// levels up, in kit.
const QString KitSources = QDir::cleanPath(QStringLiteral(VORLEN_TEST_DATA "/../../kit"));

// The UTF-8 file is split at \n, and one empty last element, left by the final line end, is
// dropped; "a\nb\n" gives two lines. Carriage returns are not removed.
QStringList sourceLines(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Joins the problem texts, one per line, for failure output.
std::string joined(const Problems& problems) {
    std::string text;
    for (const Problem& p : problems)
        text += p.text().toStdString() + "\n";
    return text;
}

// The information file's entries as the menu sees them: title and description, with the
// colour bytes written back as the {m:...} markup of the sources.
struct InfoEntry {
    QString title;
    QStringList description;
};

// The bytes are taken by value because convertInfoBytes rewrites them in place. Each entry starts
// at '@' with a two-digit number; the title runs to the next CRLF and the description to the next
// '@'. Bytes 2, 4 and 19 alternately open {m:, {k: or {n: and close with }. The open flag only
// toggles, so any of the three bytes closes a highlight. Example: a body "a", byte 2, "bc", byte
// 2, CRLF gives "a{m:bc}" plus an empty last line, which is removed.
std::map<int, InfoEntry> decodeInfoFile(std::string bytes) {
    convertInfoBytes(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
    std::map<int, InfoEntry> entries;
    std::size_t at = bytes.find('@');
    // at + 3 <= size requires the two digits to be present. The closing "@77\r\n" gives entry 77
    // with an empty title and no description lines.
    while (at != std::string::npos && at + 3 <= bytes.size()) {
        const int number = std::stoi(bytes.substr(at + 1, 2));
        const std::size_t titleEnd = bytes.find("\r\n", at);
        const std::size_t next = bytes.find('@', titleEnd);
        InfoEntry& entry = entries[number];
        entry.title = toQString(bytes.substr(at + 3, titleEnd - at - 3));
        const std::string body = bytes.substr(
            titleEnd + 2, (next == std::string::npos ? bytes.size() : next) - titleEnd - 2);
        QString markup;
        bool open = false;
        for (const char c : body) {
            if (c == 2 || c == 4 || c == 19) {
                markup += open ? QStringLiteral("}")
                               : QStringLiteral("{%1:").arg(c == 2   ? 'm'
                                                            : c == 4 ? 'k'
                                                                     : 'n');
                open = !open;
            } else {
                // Each byte outside the colour set is converted on its own, as one character of
                // the code page.
                markup += toQString(std::string(1, c));
            }
        }
        entry.description = markup.split(QStringLiteral("\r\n"));
        entry.description.removeLast(); // the description's last line end
        at = next;
    }
    return entries;
}

// The entries of an info.txt source, read the way its README describes.
std::map<int, InfoEntry> readInfoSource(const QString& path) {
    std::map<int, InfoEntry> entries;
    InfoEntry* entry = nullptr;
    for (const QString& line : sourceLines(path)) {
        if (line.startsWith(u'#')) continue;
        if (line.startsWith(u'@')) {
            entry = &entries[line.mid(1, 2).toInt()];
            entry->title = line.mid(3);
        } else if (entry) {
            entry->description << line;
        }
    }
    for (auto& [number, e] : entries)
        while (!e.description.isEmpty() && e.description.last().isEmpty())
            e.description.removeLast();
    return entries;
}

// The kit's own sources, built for this program's course into a fresh working directory.
class KitDemo : public ::testing::Test {
  protected:
    // Builds the kit sources into a fresh WorkDir before each test and prints the build's problems
    // if the build fails.
    void SetUp() override {
        clearShownMessages();
        Problems problems;
        QStringList notes;
        ASSERT_TRUE(buildWorkingDirectory(KitSources, dir_.path(), CourseEdition, KitOptions{false},
                                          problems, notes))
            << joined(problems);
    }
    WorkDir dir_;
};
} // namespace

TEST_F(KitDemo, TestTextsLoadWithTheirLinesStrokesAndLineEndRule) {
    // The last source line holds the line-end rule and all earlier lines are typed text. The
    // expected strokes add strokeWeight over the cp1250 bytes of each line plus one \r, and
    // hardLineEnds is expected exactly when the rule line is "~".
    for (int n = FirstTest; n <= LastTest; ++n) {
        const QStringList source = sourceLines(QStringLiteral("%1/course%2/tests/Test%3.txt")
                                                   .arg(KitSources)
                                                   .arg(CourseEdition)
                                                   .arg(n));
        const QStringList typed = source.mid(0, source.size() - 1);
        // Figures counted from the UTF-8 source, without the DOS code page in between.
        int strokes = 0;
        for (const QString& line : typed)
            for (const char c : toCp1250(line + u'\r'))
                strokes += strokeWeight(static_cast<std::uint8_t>(c));

        const std::optional<TestParagraph> p = loadTestParagraph(n);
        ASSERT_TRUE(p) << n;
        EXPECT_EQ(p->lines.size(), typed.size()) << n;
        EXPECT_EQ(p->strokes, strokes) << n;
        EXPECT_EQ(p->hardLineEnds, source.last() == u"~") << n;
        QStringList lines;
        for (const std::string& line : p->lines)
            lines.append(toQString(line.substr(0, line.size() - 1)));
        EXPECT_EQ(lines, typed) << n;
    }
    EXPECT_TRUE(shownMessages().empty());
    // Two figures counted by hand from the sources.
    const std::optional<TestParagraph> p = loadTestParagraph(CourseEdition == 2 ? 10 : 5);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->lines.size(), CourseEdition == 2 ? 13u : 7u);
    EXPECT_EQ(p->hardLineEnds, CourseEdition == 1);
}

TEST_F(KitDemo, InformationFileHoldsEveryTitleAndDescription) {
    const std::string bytes = dir_.read(CourseEdition == 2 ? "pomtest2.w" : "pomtest1.w");
    ASSERT_FALSE(bytes.empty());
    // An at sign closes the last description.
    EXPECT_EQ(bytes.substr(bytes.size() - 5), "@77\r\n");
    std::map<int, InfoEntry> written = decodeInfoFile(bytes);
    const std::map<int, InfoEntry> source =
        readInfoSource(QStringLiteral("%1/course%2/info.txt").arg(KitSources).arg(CourseEdition));
    // TestCount entries plus the closing @77 entry, which has no title.
    ASSERT_EQ(written.size(), static_cast<std::size_t>(TestCount + 1)); // and the @77
    EXPECT_TRUE(written[77].title.isEmpty());
    for (int n = FirstTest; n <= LastTest; ++n) {
        ASSERT_EQ(source.count(n), 1u) << n;
        EXPECT_EQ(written[n].title, source.at(n).title) << n;
        // Titles hold at most 20 characters and descriptions at most 22 lines; the refusal tests
        // below check that the kit enforces these limits.
        EXPECT_LE(written[n].title.size(), 20) << n;
        EXPECT_EQ(written[n].description, source.at(n).description) << n;
        EXPECT_LE(written[n].description.size(), 22) << n;
    }
    EXPECT_EQ(written[FirstTest].title,
              CourseEdition == 2 ? QStringLiteral("  61 úhozů") : QStringLiteral(" asdf jklů"));
    // Highlighted words sit between two colour bytes in the file itself.
    // Course 2: "{n:Téma:}"; course 1: "{m:základní řadu}".
    const std::string highlighted = CourseEdition == 2 ? "\x13T\x82ma:\x13"
                                                       : "\x02z\xa0kladn\xa1 \xa9"
                                                         "adu\x02";
    // The search runs on the bytes as written, before convertInfoBytes has touched them.
    EXPECT_NE(bytes.find(highlighted), std::string::npos);
}

TEST_F(KitDemo, StudentsLoadWithNameCountsPermissionAndLesson) {
    const struct {
        std::string code;
        QString name;
        std::map<int, int> counts; // graded results by test
        std::string permission;
        bool timeLimit;
        int lesson;
    } students[] = {
        {"01", QStringLiteral("Jana Nováková"),
         CourseEdition == 2 ? std::map<int, int>{{10, 3}, {12, 1}, {25, 1}}
                            : std::map<int, int>{{8, 1}, {10, 3}, {12, 1}},
         std::string(30, '1'), true, 40},
        {"02",
         QStringLiteral("Mgr. Bc. Maximilián Ondřej Černohorský z Vlčkova"),
         {{11, 1}},
         "1",
         true,
         12},
        {"03",
         QStringLiteral("Petr Dvořák"),
         {},
         "0" + std::string(13, '1') + std::string(16, '0'),
         false,
         9},
    };
    // Each student loads into a fresh Session from the class folder trida/ with the student's
    // code, and the settings must come out with the template shown and sound on. The header starts
    // with the code and a space. For tests 1 to 30, writeCount must equal the table's count or
    // zero. Course 2 checks the permission line and course 1 the lesson level.
    for (const auto& s : students) {
        Session session;
        session.parameters = {dir_.name("trida/"), s.code};
        ASSERT_EQ(loadStudentFiles(session), LoadResult::Loaded) << s.code;
        const StudentData& student = session.student;
        EXPECT_TRUE(session.settings.templateVisible);
        EXPECT_TRUE(session.settings.soundOutput);
        EXPECT_EQ(student.header.substr(0, 3), s.code + " ");
        EXPECT_EQ(toQString(student.name), s.name);
        for (int n = 1; n <= 30; ++n) {
            const auto it = s.counts.find(n);
            EXPECT_EQ(student.writeCount[n], it == s.counts.end() ? 0 : it->second)
                << s.code << " test " << n;
        }
        EXPECT_EQ(student.timeLimitAllowed, s.timeLimit) << s.code;
        if (CourseEdition == 2) {
            EXPECT_EQ(student.permissionLine, s.permission) << s.code;
        } else {
            EXPECT_EQ(student.lessonLevel, s.lesson) << s.code;
        }
    }
    EXPECT_TRUE(shownMessages().empty());
}

TEST_F(KitDemo, StoredRecordsCarryTheMarksOfTheirRuns) {
    // Reading starts after the first CRLF, skipping the header; the records that follow are pairs
    // of lines decoded together.
    const std::string file = dir_.read(std::string("trida/") + StudentFileStem + ".01");
    std::vector<std::string> lines;
    for (std::size_t at = file.find("\r\n") + 2; at < file.size();) {
        const std::size_t end = file.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        lines.push_back(file.substr(at, end - at));
        at = end + 2;
    }
    // An odd number of lines would leave a record without its second line.
    ASSERT_EQ(lines.size() % 2, 0u);
    std::vector<StoredResult> records;
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        const auto r = decodeResultRecord(lines[i], lines[i + 1]);
        ASSERT_TRUE(r.has_value()) << i;
        records.push_back(*r);
    }
    ASSERT_EQ(records.size(), 5u);
    // The first run of test 10 (1500 gross, 3 errors, 600 s) and the run of test 12
    // (1000 gross, 10 errors, 600 s), with the marks the grading rules give them.
    const StoredResult& first10 = records[CourseEdition == 2 ? 0 : 1];
    EXPECT_EQ(first10.test, 10);
    EXPECT_EQ(first10.day, 20);
    EXPECT_EQ(first10.month, 11);
    EXPECT_EQ(first10.year, 2026);
    EXPECT_EQ(first10.hour, 9);
    EXPECT_EQ(first10.minute, 45);
    EXPECT_EQ(first10.errors, 3);
    // 3 errors in 1500 gross strokes give 0.2 percent. Both speeds fit (gross minus 10 per error)
    // divided by the minutes: (1500 − 30) / 10 = 147 and (1000 − 100) / 10 = 90.
    EXPECT_NEAR(first10.errorPercent, 0.2, 1e-9);
    EXPECT_EQ(first10.speed, 147);
    EXPECT_EQ(first10.accuracyMarkText, "1.50");
    EXPECT_EQ(first10.speedMarkText, "1.00");
    const StoredResult& test12 = records[CourseEdition == 2 ? 3 : 4];
    EXPECT_EQ(test12.test, 12);
    EXPECT_EQ(test12.speed, 90);
    EXPECT_EQ(test12.accuracyMarkText, "4.50");
    EXPECT_EQ(test12.speedMarkText, "3.57");
}

TEST_F(KitDemo, SettingsBellsPictureAndErrorSound) {
    const std::string settings = dir_.read("psani.dll");
    ASSERT_EQ(settings.size(), 1027u);
    EXPECT_EQ(settings[1024], 0); // template shown
    EXPECT_EQ(settings[1026], 1); // sound on

    const std::string bells = dir_.read("zvoneni");
    std::vector<int> times;
    // The bell times are parsed as HHMM integers in ascending order, closed by 2400, and each one
    // is written on a CRLF line.
    ASSERT_TRUE(parseBellSchedule(bells, times));
    EXPECT_EQ(times, (std::vector<int>{755, 800, 845, 855, 940, 1000, 1045, 1055, 1140, 1150, 1235,
                                       1245, 1330, 1400, 1445, 1450, 1535, 2400}));
    EXPECT_EQ(bells.substr(0, 5), "755\r\n");
    EXPECT_EQ(bells.substr(bells.size() - 6), "2400\r\n");

    QImage picture;
    ASSERT_TRUE(picture.load(QDir(dir_.path()).filePath("obrklav.BMP"), "BMP"));
    EXPECT_EQ(picture.size(), QSize(540, 380));
    QSet<QRgb> colours;
    // Sampling every fourth pixel in both directions is enough to find more than eight distinct
    // colours.
    for (int y = 0; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4)
            colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 8); // keys in the finger colours, labels, legend

    SDL_AudioSpec fileFormat;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV(dir_.name("chyba.wav").c_str(), &fileFormat, &buffer, &length), nullptr)
        << SDL_GetError();
    EXPECT_EQ(fileFormat.freq, 22050);
    EXPECT_EQ(fileFormat.format, AUDIO_S16LSB);
    EXPECT_EQ(fileFormat.channels, 1);
    // The byte length is halved because the samples are 16-bit mono.
    const double seconds = length / 2.0 / fileFormat.freq;
    EXPECT_GT(seconds, 0.1);
    EXPECT_LT(seconds, 0.2);
    int peak = 0;
    // Each sample is put together from a little-endian byte pair; a peak above 8000 shows that the
    // sound is not near silence.
    for (Uint32 i = 0; i + 1 < length; i += 2)
        peak = std::max(
            peak, std::abs(static_cast<int>(static_cast<Sint16>(buffer[i] | buffer[i + 1] << 8))));
    EXPECT_GT(peak, 8000);
    SDL_FreeWAV(buffer);
}

TEST(KitDictation, RecordingLastsAsLongAsTheTestAndLoads) {
    if (!espeakAvailable()) GTEST_SKIP() << "espeak-ng is not installed";
    EXPECT_DOUBLE_EQ(dictationSeconds(810, 81), 600);
    Wave recording;
    QString error;
    // The dictation is asked to last 20 seconds and must come within 2 seconds of it.
    ASSERT_TRUE(makeDictation(QStringLiteral("Ve středu ráno přišla\ndo naší třídy učitelka."), 20,
                              recording, error))
        << error.toStdString();
    EXPECT_NEAR(recording.seconds(), 20, 2);

    WorkDir dir;
    dir.write("Test10.wav", muLawWavBytes(recording));
    SDL_AudioSpec fileFormat;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV(dir.name("Test10.wav").c_str(), &fileFormat, &buffer, &length), nullptr)
        << SDL_GetError();
    EXPECT_EQ(fileFormat.channels, 1);
    EXPECT_EQ(fileFormat.freq, recording.rate);
    // The duration uses the sample size that SDL reports for the loaded data, so it holds whatever
    // sample size SDL decodes the file to.
    const double seconds =
        static_cast<double>(length) / SDL_AUDIO_BITSIZE(fileFormat.format) * 8 / fileFormat.freq;
    EXPECT_NEAR(seconds, recording.seconds(), 0.01);
    SDL_FreeWAV(buffer);
}

TEST(KitDictation, WithoutEspeakTheRestIsStillWritten) {
    WorkDir dir;
    // With PATH pointing at an empty folder, espeak-ng cannot be found.
    const ScopedEnv path("PATH", dir.path()); // an empty folder: no espeak-ng
    Problems problems;
    QStringList notes;
    ASSERT_TRUE(buildWorkingDirectory(KitSources, dir.path() + "/out", CourseEdition, KitOptions{},
                                      problems, notes))
        << joined(problems);
    // The missing-espeak note appears exactly when the edition has dictations.
    EXPECT_EQ(notes.contains(QStringLiteral("espeak-ng chybí: diktáty se nevytvoří")),
              HasDictation);
    // Test files are still written, but no recordings.
    EXPECT_TRUE(dir.exists("out/" + testFileName(LastTest)));
    EXPECT_FALSE(dir.exists("out/" + testFileName(LastTest) + ".wav"));
}

namespace {
// Small sources for this program's course, valid until a case spoils one file.
class KitRefusal : public ::testing::Test {
  protected:
    // Each test text is "Ab cd" ended by &, each info entry has a two-digit number and one
    // highlight, and one student with a valid name is added. put truncates, so calling SetUp again
    // restores every file.
    void SetUp() override {
        info_.clear();
        for (int n = FirstTest; n <= LastTest; ++n) {
            put(test(n), "Ab cd\n&\n");
            // The number is padded to two digits, so 5 becomes "05".
            info_ += QStringLiteral("@%1 titul\npopis {m:testu}\n").arg(n, 2, 10, QLatin1Char('0'));
        }
        put(infoFile(), info_);
        put("common/settings.txt", "template shown\nsound on\n");
        put("common/zvoneni.txt", "8:00\n8:45\n");
        put("class/students.txt", "student 01\nname Jana Nová\npermission 1\n");
    }
    QString test(int n) const {
        return QStringLiteral("course%1/tests/Test%2.txt").arg(CourseEdition).arg(n);
    }
    QString infoFile() const { return QStringLiteral("course%1/info.txt").arg(CourseEdition); }
    void put(const QString& relative, const QString& text) {
        const QString path = sources_.filePath(relative);
        // Creates the folders of the relative path first, because QFile does not create them.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }
    // The build writes into a work subfolder of the output directory, which must not exist after a
    // refused build.
    bool build(Problems& problems) {
        QStringList notes;
        return buildWorkingDirectory(sources_.path(), output_.path() + "/work", CourseEdition,
                                     KitOptions{false}, problems, notes);
    }
    QTemporaryDir sources_;
    QTemporaryDir output_;
    QString info_;
};
} // namespace

TEST_F(KitRefusal, GoodSourcesBuild) {
    Problems problems;
    ASSERT_TRUE(build(problems)) << joined(problems);
    EXPECT_TRUE(QFile::exists(output_.path() + "/work/trida/" + StudentFileStem + ".01"));
}

TEST_F(KitRefusal, BadSourcesAreRefusedNamingFileLineAndFault) {
    const QString first = test(FirstTest);
    const QString entry = QStringLiteral("@%1").arg(FirstTest, 2, 10, QLatin1Char('0'));
    // Worked limits: 65 characters against a maximum of 64. The title "dvacet jedna znaků!!" has
    // 20 characters, or 21 with the space before it. The 22 added lines follow the last entry's
    // own line and make 23. section keeps the text before the last '@', dropping the last entry.
    const struct {
        QString file;
        QString text;  // null: the file is removed
        QString where; // file name and line as the message starts
        QString what;
    } cases[] = {
        {first, "ok\n" + QString(65, u'a') + "\n&\n",
         "Test" + QString::number(FirstTest) + ".txt:2:", "řádek má 65 znaků, nejvýše smí mít 64"},
        {first, "cena 5 €\n&\n", "Test" + QString::number(FirstTest) + ".txt:1:",
         "znak „€“ (U+20AC) kódová stránka Kamenických neobsahuje"},
        {first, "Tom & Jerry\n&\n", ".txt:1:", "znak „&“ (U+0026) ukončuje text testu"},
        {first, "a#b\n&\n", ".txt:1:", "„#“ (U+0023) program při psaní nezapočítá"},
        {first, "ab\nkonec\n", ".txt:2:", "poslední řádek smí obsahovat jen pravidlo konce řádku"},
        {test(LastTest), QString(), "Test" + QString::number(LastTest) + ".txt:",
         QStringLiteral("chybí text testu %1").arg(LastTest)},
        {infoFile(), QString(info_).replace(entry + " titul", entry + " dvacet jedna znaků!!"),
         "info.txt:1:", "název testu má 21 znaků (i s mezerou před ním), nejvýše smí mít 20"},
        {infoFile(), info_ + QString(63, u'x') + "\n", "info.txt:", "řádek popisu má 63 znaků"},
        {infoFile(), info_ + QString("řádek\n").repeated(22), "info.txt:",
         QStringLiteral("popis testu %1 má 23 řádků, nejvýše smí mít 22").arg(LastTest)},
        {infoFile(), info_ + "{m:bez konce\n",
         "info.txt:", "zvýraznění není do konce řádku uzavřeno"},
        {infoFile(), info_ + "adresa@skola\n", "info.txt:", "zavináč"},
        {infoFile(), info_.section(u'@', 0, TestCount - 1),
         "info.txt:", QStringLiteral("chybí popis testu %1").arg(LastTest)},
        {"common/settings.txt", "template shown\nsound loud\n",
         "settings.txt:2:", "sound smí být on nebo off"},
        {"common/zvoneni.txt", "8:00\n7:30\n", "zvoneni.txt:2:", "vzestupně"},
        {"class/students.txt", "student 01\nname " + QString(75, u'x') + "\npermission 1\n",
         "students.txt:2:", "jméno má 75 znaků, nejvýše smí mít 74"},
        {"class/students.txt",
         "student 01\nname Eva\npermission 1\nresult 2026-11-20 09:45 test 31 gross 1500 errors 3 "
         "seconds 600\n",
         "students.txt:4:", "test 31 neexistuje"},
        {"class/students.txt", "student 01\nname Łucja\npermission 1\n",
         "students.txt:2:", "znak „Ł“ (U+0141) kódová stránka Kamenických neobsahuje"},
    };
    // Each case starts from the valid sources by calling SetUp again, then spoils one file, or
    // removes it when the text is null. The build must then fail with exactly one problem that
    // names the file and line and the fault, and it must write nothing.
    for (const auto& c : cases) {
        SetUp();
        if (c.text.isNull())
            QFile::remove(sources_.filePath(c.file));
        else
            put(c.file, c.text);
        Problems problems;
        EXPECT_FALSE(build(problems)) << c.what.toStdString();
        ASSERT_EQ(problems.size(), 1u) << joined(problems);
        const QString message = problems[0].text();
        EXPECT_TRUE(message.contains(c.where)) << message.toStdString();
        EXPECT_TRUE(message.contains(c.what)) << message.toStdString();
        EXPECT_FALSE(QFile::exists(output_.path() + "/work")) << "nothing is written";
    }
}

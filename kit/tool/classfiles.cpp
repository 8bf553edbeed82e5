/*
 * Turns the class source into students and then into each student's files. parseClass walks the
 * lines once: a "student NN" line opens a student, and every later keyword line goes through
 * applyLine to the last opened student, with parseRun and checkName checking results and names.
 * Each problem is filed under its source line, and the parse succeeds only when it adds none.
 * studentFiles then builds the bytes of each file, evaluating every stored run through recordOfRun
 * for the given course.
 */
#include "tool/classfiles.h"

#include "core/evaluation.h"
#include "core/record.h"
#include "core/scramble.h"
#include "core/testtext.h"

#include <QRegularExpression>
#include <algorithm>

namespace {
// Expects problem to be empty on entry, since the result is whether it is still empty. run is
// filled as soon as the pattern matches, but the caller keeps it only on success.
bool parseRun(const QString& value, StoredRun& run, QString& problem) {
    static const QRegularExpression Pattern(
        QStringLiteral("^(\\d{4})-(\\d\\d)-(\\d\\d) (\\d{1,2}):(\\d\\d) test (\\d{1,2}) "
                       "gross (\\d{1,5}) errors (\\d{1,5}) seconds (\\d{1,5})$"));
    const auto m = Pattern.match(value);
    if (!m.hasMatch()) {
        problem = QStringLiteral("výsledek má tvar „result 2026-11-20 09:45 test 10 gross 1500 "
                                 "errors 3 seconds 600“");
        return false;
    }
    auto number = [&m](int i) { return m.captured(i).toInt(); };
    run = {QDate(number(1), number(2), number(3)),
           number(4),
           number(5),
           number(6),
           number(7),
           number(8),
           number(9)};
    // The pattern limits only digit counts, so the ranges are checked here. For example hour 24,
    // or month 13 (an invalid QDate), fails; gross 99999 passes the pattern but not
    // MaxGrossStrokes; seconds 0 is refused.
    if (!run.date.isValid() || run.hour > 23 || run.minute > 59)
        problem = QStringLiteral("neplatné datum nebo čas");
    else if (run.test < 1 || run.test > 30)
        problem = QStringLiteral("test %1 neexistuje (testy 1 až 30)").arg(run.test);
    else if (run.gross > MaxGrossStrokes)
        problem = QStringLiteral("nejvýše %1 úhozů").arg(MaxGrossStrokes);
    else if (run.seconds == 0)
        problem = QStringLiteral("doba psaní musí být aspoň 1 sekunda");
    return problem.isEmpty();
}

bool checkName(const QString& name, QString& problem) {
    std::string dos;
    QChar bad;
    // The checks run in this order, so only the first failure is reported. The length is checked
    // last, on the QString's size, once the name is known to convert.
    if (name.isEmpty())
        problem = QStringLiteral("jméno chybí");
    else if (std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 32; }))
        problem = QStringLiteral("jméno obsahuje řídicí znak");
    else if (!toKamenicky(name, dos, bad))
        problem =
            QStringLiteral("znak %1 kódová stránka Kamenických neobsahuje").arg(nameOfChar(bad));
    else if (name.size() > MaxNameLength)
        problem = QStringLiteral("jméno má %1 znaků, nejvýše smí mít %2")
                      .arg(name.size())
                      .arg(MaxNameLength);
    return problem.isEmpty();
}

// Applies one "keyword value" line to the student it belongs to.
bool applyLine(StudentSource& student, const QString& keyword, const QString& value,
               QString& problem) {
    static const QRegularExpression Permission(QStringLiteral("^[01]{1,50}$"));
    static const QRegularExpression Lesson(QStringLiteral("^\\d{1,5}$"));
    if (keyword == QLatin1String("name")) {
        if (!student.name.isEmpty())
            problem = QStringLiteral("jméno je uvedeno dvakrát");
        else if (checkName(value, problem) || !value.isEmpty())
            student.name = value; // a faulty name is reported once, here
    } else if (keyword == QLatin1String("permission")) {
        if (!Permission.match(value).hasMatch())
            problem = QStringLiteral("povolení je 1 až %1 znaků 0 nebo 1").arg(MaxPermissionLength);
        else
            student.permission = value;
    } else if (keyword == QLatin1String("lesson")) {
        // The five-digit limit keeps toInt within int range, and values above 65534 are then
        // refused.
        if (!Lesson.match(value).hasMatch() || value.toInt() > 65534)
            problem = QStringLiteral("lekce je číslo od 0 do 65534");
        else
            student.lesson = value.toInt();
    } else if (keyword == QLatin1String("result")) {
        StoredRun run;
        if (parseRun(value, run, problem)) student.results.push_back(run);
    } else {
        problem = QStringLiteral("neznámý údaj „%1“; známé jsou student, name, permission, "
                                 "lesson a result")
                      .arg(keyword);
    }
    return problem.isEmpty();
}

} // namespace

bool parseClass(const SourceFile& source, std::vector<StudentSource>& students,
                Problems& problems) {
    static const QRegularExpression Code(QStringLiteral("^\\d\\d$"));
    const std::size_t before = problems.size();
    students.clear();
    // Lines are trimmed, so indentation is free. The keyword ends at the first space, and a line
    // without one is a keyword with an empty value, since left(-1) gives the whole line.
    for (int i = 0; i < source.lines.size(); ++i) {
        const QString line = source.lines[i].trimmed();
        if (line.isEmpty() || isComment(line)) continue;
        const qsizetype space = line.indexOf(u' ');
        const QString keyword = line.left(space);
        const QString value = space < 0 ? QString() : line.mid(space + 1).trimmed();
        QString problem;
        if (keyword == QLatin1String("student")) {
            // A code must be two digits and unique among the students read so far. The new student
            // records its 1-based line so that the checks after the loop can point at it.
            if (!Code.match(value).hasMatch())
                problem = QStringLiteral("kód žáka jsou dvě číslice, například „student 01“");
            else if (std::any_of(students.begin(), students.end(),
                                 [&](const StudentSource& s) { return s.code == value; }))
                problem = QStringLiteral("žák %1 je uveden dvakrát").arg(value);
            else
                students.push_back({i + 1, value, {}, {}, {}, {}});
        } else if (students.empty()) {
            problem = QStringLiteral("údaje žáka musí začínat řádkem „student NN“");
        } else {
            applyLine(students.back(), keyword, value, problem);
        }
        if (!problem.isEmpty()) source.problem(problems, i + 1, problem);
    }
    // A missing name or permission is reported against the student's own "student NN" line. A
    // faulty name was stored by applyLine, so it is not also reported missing here.
    for (const StudentSource& s : students) {
        if (s.name.isEmpty())
            source.problem(problems, s.line,
                           QStringLiteral("žák %1 nemá jméno (name)").arg(s.code));
        if (s.permission.isEmpty())
            source.problem(problems, s.line,
                           QStringLiteral("žák %1 nemá povolení (permission)").arg(s.code));
    }
    if (students.empty() && problems.size() == before)
        source.problem(problems, 0, QStringLiteral("třída nemá žádného žáka"));
    return problems.size() == before;
}

ResultRecord recordOfRun(const Course& course, const StoredRun& run) {
    // As the program evaluates a run and stores its record.
    return recordOf(evaluationOf(course, run.test, run.gross, run.errors, run.seconds,
                                 QDateTime(run.date, QTime(run.hour, run.minute))));
}

std::vector<std::pair<std::string, std::string>> studentFiles(const StudentSource& student,
                                                              const Course& course) {
    const std::string ext = "." + student.code.toStdString();
    std::string header;
    QChar bad;
    toKamenicky(student.code + u' ' + student.name, header, bad); // checked when parsed
    std::string results;
    // Only runs of tests within the course's range become records; the others stay in the source
    // and are left out without a problem.
    for (const StoredRun& run : student.results)
        if (run.test >= course.firstTest && run.test <= course.lastTest)
            results += encodeResultRecord(recordOfRun(course, run));

    std::vector<std::pair<std::string, std::string>> files = {
        {course.studentFileStem + ext, header + "\r\n" + results},
        {"rychlost" + ext, student.permission.toStdString() + "\r\n"},
    };
    // An optional tests true when it holds a value, so a lesson of 0 still writes the file. The
    // stored number is the lesson plus one, XORed with LessonKey and written as decimal text.
    if (course.number == 1 && student.lesson)
        files.push_back({"file" + ext, std::to_string((*student.lesson + 1) ^ LessonKey) + "\r\n"});
    return files;
}

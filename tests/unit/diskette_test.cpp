/*
 * Tests of the working-diskette check and of matching the diskette's student file against a
 * header. SetUp clears the queued message answers and the record of shown messages, so each
 * question is answered from the queue and can be counted afterwards. The fixture maps drive A to a
 * floppy folder inside a fresh work directory, so a test makes the diskette present by writing
 * files there. The tests show checkWorkingDiskette asking Yes/No again after each Yes until the
 * LEKCE2 marker appears, and stopping with Abandon on No.
 */
#include "core/session.h"
#include "platform/messagebox.h"
#include "storage/diskette.h"
#include "support/workdir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
class DisketteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clearing both lists here keeps answers or messages left by an earlier test from being
        // consumed or counted in this one.
        clearShownMessages();
        clearMessageAnswers();
        dir_.mkdir("floppy");
    }
    // Queued answers that were not used are dropped so they cannot answer a question in a later
    // test.
    void TearDown() override { clearMessageAnswers(); }
    WorkDir dir_;
    StudentLocation location_;
    std::string header_; // of the student file that was read
    // ScopedEnv maps drive A to the fixture's floppy folder for the fixture's lifetime.
    ScopedEnv drive_{"VORLEN_DRIVE_A", dir_.path() + "/floppy"};
    // The student file's name on the diskette depends on the course edition, so each build checks
    // the name its own edition uses.
    const std::string diskFile_ = CourseEdition == 2 ? "floppy/tfil2" : "floppy/tfil";
};
} // namespace

TEST_F(DisketteTest, HardDiskStudentIsNeverAsked) {
    // Giving a code as the second parameter puts the student on the hard disk, so the check
    // returns Continue without showing anything.
    location_ = StudentLocation::fromParameters({dir_.name(""), "07"});
    EXPECT_EQ(checkWorkingDiskette(location_), DisketteCheck::Continue);
    EXPECT_TRUE(shownMessages().empty());
}

TEST_F(DisketteTest, AsksUntilTheDisketteIsThere) {
    location_ = StudentLocation::fromParameters({dir_.name("")}); // no code: diskette mode
    // Four Yes answers are queued, one more than the three questions expected, so the loop ends
    // because the marker appears and not because the answers run out.
    for (int i = 0; i < 4; ++i)
        queueMessageAnswer(MessageAnswer::Yes);
    // The student inserts the diskette while the third question is open.
    {
        // The seam callback runs as each message is shown; when the third one has been recorded it
        // writes the LEKCE2 marker, so the check finds the diskette right after the third Yes. The
        // Scope removes the hook when the block ends.
        const Seam<void(const ShownMessage&)>::Scope insert(messageSeam(),
                                                            [this](const ShownMessage&) {
                                                                if (shownMessages().size() == 3)
                                                                    dir_.write("floppy/LEKCE2", "");
                                                            });
        EXPECT_EQ(checkWorkingDiskette(location_), DisketteCheck::Continue);
    }
    ASSERT_EQ(shownMessages().size(), 3u);
    EXPECT_EQ(shownMessages()[0].text, "Není vložena pracovní disketa - chcete pokračovat?");
    EXPECT_EQ(shownMessages()[0].caption, "Hlášení");
    EXPECT_EQ(shownMessages()[0].icon, MessageIcon::Question);
    EXPECT_EQ(shownMessages()[0].buttons, MessageButtons::YesNo);

    // The marker written inside the block is still there, so a second check returns at once.
    clearShownMessages();
    EXPECT_EQ(checkWorkingDiskette(location_), DisketteCheck::Continue);
    EXPECT_TRUE(shownMessages().empty()) << "marker present: no question";

    // With the marker gone, the first Yes leads to a second question and the No that follows
    // abandons the check, which makes two messages.
    QFile::remove(dir_.path() + "/floppy/LEKCE2");
    clearMessageAnswers();
    queueMessageAnswer(MessageAnswer::Yes);
    queueMessageAnswer(MessageAnswer::No);
    EXPECT_EQ(checkWorkingDiskette(location_), DisketteCheck::Abandon);
    EXPECT_EQ(shownMessages().size(), 2u);
}

TEST_F(DisketteTest, UnmappedDriveHasNoDiskette) {
    // An empty value unmaps drive A for this test. A single No ends the check with Abandon, and
    // with no host path for the drive no student file can be read, so even an empty header does
    // not match.
    ScopedEnv none("VORLEN_DRIVE_A", QString());
    location_ = StudentLocation::fromParameters({"b:\\", "07"});
    queueMessageAnswer(MessageAnswer::No);
    EXPECT_EQ(checkWorkingDiskette(location_), DisketteCheck::Abandon);
    EXPECT_FALSE(disketteMatchesStudent(header_));
}

TEST_F(DisketteTest, DisketteBelongsToTheStudent) {
    // The header is the exact first line that the diskette's student file has to repeat.
    header_ = "07 Jana Nov\xA0kov\xA0";
    const struct {
        std::string firstLine;
        bool matches;
    } cases[] = {
        {header_ + "\r\nrecords\r\n", true},
        {header_ + "\n", true},
        {header_ + "  \r\n", false}, // trailing blanks
        {"08 Petr\r\n", false},
        {"07 jana nov\xA0kov\xA0\r\n", false}, // letter case counts
    };
    // Each case rewrites the file, and only its first line is compared. CRLF and a bare LF both
    // end that line, while trailing blanks or a change of letter case make it differ.
    for (const auto& c : cases) {
        dir_.write(diskFile_, c.firstLine);
        EXPECT_EQ(disketteMatchesStudent(header_), c.matches) << c.firstLine;
    }
    // Once the file is gone from the diskette, no header matches.
    QFile::remove(dir_.path() + "/" + QString::fromStdString(diskFile_));
    EXPECT_FALSE(disketteMatchesStudent(header_));

    // A first line longer than 77 characters never equals the 77-character header.
    header_ = std::string(77, 'x');
    dir_.write(diskFile_, std::string(90, 'x') + "\r\n");
    EXPECT_FALSE(disketteMatchesStudent(header_));
}

TEST_F(DisketteTest, QuestionShowsCzechButtons) {
    location_ = StudentLocation::fromParameters({dir_.name("")});
    // With unattended mode off, the question opens a real QMessageBox, which the timer callback
    // reads and then answers.
    setUnattendedMessages(false);
    QStringList buttons;
    QString title;
    // The real box: read it while it is open, then answer No.
    QTimer::singleShot(0, [&] {
        // A zero-delay single shot fires from the event loop that the modal box runs, so by then
        // the active modal widget is the question box.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        for (QAbstractButton* b : box->buttons())
            buttons << b->text();
        // Clicking No closes the box and makes the check return Abandon. Without this click the
        // test would block on the dialog.
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(checkWorkingDiskette(location_), DisketteCheck::Abandon);
    setUnattendedMessages(true);
    // Sorting removes any dependence on the order in which the style lays out the buttons.
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({"Ano", "Ne"}));
    EXPECT_EQ(title, QString::fromUtf8("Hlášení"));
}

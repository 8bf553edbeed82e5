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
        clearShownMessages();
        clearMessageAnswers();
        dir.mkdir("floppy");
    }
    void TearDown() override { clearMessageAnswers(); }
    WorkDir dir;
    StudentLocation location;
    std::string header; // of the student file that was read
    ScopedEnv drive{"VORLEN_DRIVE_A", dir.path() + "/floppy"};
    const std::string diskFile = CourseEdition == 2 ? "floppy/tfil2" : "floppy/tfil";
};
} // namespace

TEST_F(DisketteTest, HardDiskStudentIsNeverAsked) {
    location = StudentLocation::FromParameters({dir.name(""), "07"});
    EXPECT_EQ(CheckWorkingDiskette(location), DisketteCheck::Continue);
    EXPECT_TRUE(shownMessages().empty());
}

TEST_F(DisketteTest, AsksUntilTheDisketteIsThere) {
    location = StudentLocation::FromParameters({dir.name("")}); // no code: diskette mode
    for (int i = 0; i < 4; ++i)
        queueMessageAnswer(MessageAnswer::Yes);
    // The student inserts the diskette while the third question is open.
    setMessageObserver([this](const ShownMessage&) {
        if (shownMessages().size() == 3) dir.write("floppy/LEKCE2", "");
    });
    EXPECT_EQ(CheckWorkingDiskette(location), DisketteCheck::Continue);
    setMessageObserver(nullptr);
    ASSERT_EQ(shownMessages().size(), 3u);
    EXPECT_EQ(shownMessages()[0].text, "Není vložena pracovní disketa - chcete pokračovat?");
    EXPECT_EQ(shownMessages()[0].caption, "Hlášení");
    EXPECT_EQ(shownMessages()[0].icon, MessageIcon::Question);
    EXPECT_EQ(shownMessages()[0].buttons, MessageButtons::YesNo);

    clearShownMessages();
    EXPECT_EQ(CheckWorkingDiskette(location), DisketteCheck::Continue);
    EXPECT_TRUE(shownMessages().empty()) << "marker present: no question";

    QFile::remove(dir.path() + "/floppy/LEKCE2");
    clearMessageAnswers();
    queueMessageAnswer(MessageAnswer::Yes);
    queueMessageAnswer(MessageAnswer::No);
    EXPECT_EQ(CheckWorkingDiskette(location), DisketteCheck::Abandon);
    EXPECT_EQ(shownMessages().size(), 2u);
}

TEST_F(DisketteTest, UnmappedDriveHasNoDiskette) {
    ScopedEnv none("VORLEN_DRIVE_A", QString());
    location = StudentLocation::FromParameters({"b:\\", "07"});
    queueMessageAnswer(MessageAnswer::No);
    EXPECT_EQ(CheckWorkingDiskette(location), DisketteCheck::Abandon);
    EXPECT_FALSE(DisketteMatchesStudent(header));
}

TEST_F(DisketteTest, DisketteBelongsToTheStudent) {
    header = "07 Jana Nov\xA0kov\xA0";
    const struct {
        std::string firstLine;
        bool matches;
    } cases[] = {
        {header + "\r\nrecords\r\n", true},
        {header + "\n", true},
        {header + "  \r\n", false}, // trailing blanks
        {"08 Petr\r\n", false},
        {"07 jana nov\xA0kov\xA0\r\n", false}, // letter case counts
    };
    for (const auto& c : cases) {
        dir.write(diskFile, c.firstLine);
        EXPECT_EQ(DisketteMatchesStudent(header), c.matches) << c.firstLine;
    }
    QFile::remove(dir.path() + "/" + QString::fromStdString(diskFile));
    EXPECT_FALSE(DisketteMatchesStudent(header));

    // A first line longer than 77 characters never equals the 77-character header.
    header = std::string(77, 'x');
    dir.write(diskFile, std::string(90, 'x') + "\r\n");
    EXPECT_FALSE(DisketteMatchesStudent(header));
}

TEST_F(DisketteTest, QuestionShowsCzechButtons) {
    location = StudentLocation::FromParameters({dir.name("")});
    setUnattendedMessages(false);
    QStringList buttons;
    QString title;
    // The real box: read it while it is open, then answer No.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        for (QAbstractButton* b : box->buttons())
            buttons << b->text();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(CheckWorkingDiskette(location), DisketteCheck::Abandon);
    setUnattendedMessages(true);
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({"Ano", "Ne"}));
    EXPECT_EQ(title, QString::fromUtf8("Hlášení"));
}

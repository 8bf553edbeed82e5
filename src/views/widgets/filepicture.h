// A picture file of the working directory shown in a label, decoded when the label is first
// shown: the keyboard picture costs its memory and the time to read it only in the runs
// where the student opens it.
#pragma once

#include <QLabel>
#include <QString>

class FilePicture : public QLabel {
  public:
    FilePicture(QWidget* parent, const QString& path);
    // Whether the file is there and holds a BMP picture; reads its headers only (a picture
    // cut short after them still shows, as far as it goes).
    bool readable() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QString path_;
    bool loaded_ = false;
};

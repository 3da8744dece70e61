#pragma once
// "フレームの選択": whether the picture gets a frame, and which. With "フレームを使用する" cleared
// the thumbnails and the size choice are hidden and OK chooses no frame; checked, OK needs a
// selected frame and chooses its file.

#include "imagelib/choosers/picture_sources.h"

#include <QtWidgets/QDialog>

class QCheckBox;
class QPushButton;

namespace poremi {

class TfrmFrameBrowser;

class TfrmSelectFrame : public QDialog {
    Q_OBJECT
public:
    // Starts checked when useFrame.
    TfrmSelectFrame(const PictureSources& sources, bool useFrame, QWidget* parent = nullptr);

    // The chosen frame file; empty for no frame.
    QString frameFile() const;

    QCheckBox* useFrameBox() const { return useFrame_; }
    TfrmFrameBrowser* frames() const { return frames_; }
    QPushButton* okButton() const { return ok_; }

private:
    void update();

    QCheckBox* useFrame_;
    TfrmFrameBrowser* frames_;
    QPushButton* ok_;
};

}  // namespace poremi

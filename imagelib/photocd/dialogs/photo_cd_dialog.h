#pragma once
// "PhotoCDｲﾒｰｼﾞの設定": a Photo CD picture's size, colours, rotation and flips, with a preview
// of the picture as chosen; OK takes the preview.

#include "imagelib/photocd/pcd_access.h"

#include <QtGui/QImage>
#include <QtWidgets/QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;

namespace poremi {

// The colour and size choices, remembered from one opening to the next while the program runs.
struct PhotoCdChoices {
    int colours = 2;  // "16M色ﾌﾙｶﾗｰ"
    int size = 0;     // "小 192x128"
};

class TfrmPhotoCD : public QDialog {
    Q_OBJECT
public:
    TfrmPhotoCD(const QString& fileName, int displayBitsPerPixel, PhotoCdChoices& remembered, QWidget* parent = nullptr);

    // Selects the remembered colours and size, opens the file and builds the preview, the
    // controls showing the file's own transform; sizes the file lacks cannot be chosen. When the
    // file does not open, says so and answers false.
    bool openImage();
    // Loads the picture as the controls choose it; false, doing nothing, when that is what the
    // preview already shows.
    bool applyChoices();

    const QImage& preview() const { return preview_; }
    const TPCDAccess& access() const { return access_; }

    // Remembers the colours and size.
    void accept() override;

private:
    void build();
    int chosenResolution() const;
    int chosenFormat() const;
    int chosenTransform() const;
    void showTransform(int transform);
    void offerSizesOfTheFile();
    void loadPreview();

    QString fileName_;
    int displayBitsPerPixel_;
    PhotoCdChoices& remembered_;
    TPCDAccess access_;
    QImage preview_;
    QLabel* picture_ = nullptr;
    QComboBox* size_ = nullptr;
    QComboBox* colours_ = nullptr;
    QComboBox* rotation_ = nullptr;
    QCheckBox* flipVertical_ = nullptr;
    QCheckBox* flipHorizontal_ = nullptr;
};

// Opens the dialog on a Photo CD file for the picture loader: the picture chosen, or none when
// the file did not open or the user cancelled.
std::optional<QImage> choosePhotoCdPicture(const QString& fileName, PhotoCdChoices& remembered, QWidget* parent);

}  // namespace poremi

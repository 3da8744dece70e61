#pragma once
// How the property dialogs and the screens ask for a picture: the application's service runs
// the modal choosers over its picture sources; tests answer from a script.

#include "imagelib/choosers/picture_choosers.h"

#include <optional>

namespace poremi {

class PictureChoice {
public:
    virtual ~PictureChoice() = default;

    // Each answers false when the chooser was cancelled; picture is then unchanged.
    // By the image's source kind (TfrmIllust2); kind becomes the kind of the picture taken.
    virtual bool chooseBySourceKind(PictureSourceKind& kind, TPictureEx& picture, QWidget* parent) = 0;
    // A picture of the user's own (TfrmSelectUserImage).
    virtual bool chooseUserImage(TPictureEx& picture, QWidget* parent) = 0;
    // A background, from the background gallery too (TfrmBackground2).
    virtual bool chooseBackground(TPictureEx& picture, QWidget* parent) = 0;
    // A picture file from the browser (TfrmIllustView).
    virtual bool choosePictureFile(TPictureEx& picture, QWidget* parent) = 0;
    // A colour mark's picture from its gallery (TfrmSelectMark), which opens on the entry of
    // the current picture's ImageID.
    virtual bool chooseMark(TPictureEx& picture, const QString& currentImageId, QWidget* parent) = 0;
    // The frame of a picture (TfrmSelectFrame): a file, an empty name for no frame, or nothing
    // when cancelled.
    virtual std::optional<QString> chooseFrame(bool useFrame, QWidget* parent) = 0;
    // What the choosers read from; pages embedded in other dialogs use it too.
    virtual const PictureSources& sources() const = 0;
};

// Runs the modal choosers.
class ModalPictureChoice : public PictureChoice {
public:
    explicit ModalPictureChoice(PictureSources sources) : sources_(std::move(sources)) {}

    bool chooseBySourceKind(PictureSourceKind& kind, TPictureEx& picture, QWidget* parent) override;
    bool chooseUserImage(TPictureEx& picture, QWidget* parent) override;
    bool chooseBackground(TPictureEx& picture, QWidget* parent) override;
    bool choosePictureFile(TPictureEx& picture, QWidget* parent) override;
    bool chooseMark(TPictureEx& picture, const QString& currentImageId, QWidget* parent) override;
    std::optional<QString> chooseFrame(bool useFrame, QWidget* parent) override;
    const PictureSources& sources() const override { return sources_; }

private:
    PictureSources sources_;
};

}  // namespace poremi

#pragma once
// The modal picture choosers of the property dialogs and the image screen, made of the
// chooser pages: OK is enabled while the current page has something to take, a double click
// on a thumbnail is OK, and a file that does not load is reported while the chooser stays open.

#include "imagelib/choosers/picture_sources.h"

#include <QtWidgets/QDialog>

class QPushButton;
class QTabWidget;

namespace poremi {

class ChooserPage;

// Where a picture of an image came from: a file or the clipboard, the illustration gallery, a
// scanner.
enum class PictureSourceKind { File = 0, Illustration = 1, Twain = 2 };

class PictureChooser : public QDialog {
    Q_OBJECT
public:
    TPictureEx& picture() { return picture_; }
    const TPictureEx& picture() const { return picture_; }
    QTabWidget* tabs() const { return tabs_; }
    QPushButton* okButton() const { return ok_; }
    ChooserPage* currentPage() const;
    // The page with this tab caption; null when the chooser does not offer it.
    ChooserPage* page(const QString& caption) const;

    void accept() override;

protected:
    PictureChooser(const PictureSources& sources, const QString& caption, QWidget* parent);
    void addPage(ChooserPage* page, const QString& caption);

private:
    void updateOk();

    const PictureSources& sources_;
    TPictureEx picture_;
    QTabWidget* tabs_;
    QPushButton* ok_;
};

// "イラストの選択" with the pages of the kind given: the illustration gallery (kind Illustration),
// else files and the clipboard (kind File; a scanned picture is asked of the scanner without a
// chooser, see ModalPictureChoice).
class TfrmIllust2 : public PictureChooser {
    Q_OBJECT
public:
    TfrmIllust2(const PictureSources& sources, PictureSourceKind kind, QWidget* parent = nullptr);
    // The kind of the picture taken.
    PictureSourceKind sourceKind() const { return kind_; }

private:
    PictureSourceKind kind_;
};

// "イラストの選択" with "ファイル", "クリップボード" and, where the sources have a scanner, "SANE":
// a picture of the user's own.
class TfrmSelectUserImage : public PictureChooser {
    Q_OBJECT
public:
    explicit TfrmSelectUserImage(const PictureSources& sources, QWidget* parent = nullptr);
};

// "背景柄の選択" with "背景集", "ファイル", "クリップボード" and, where the sources have a scanner,
// "SANE"; opens on "ファイル".
class TfrmBackground2 : public PictureChooser {
    Q_OBJECT
public:
    explicit TfrmBackground2(const PictureSources& sources, QWidget* parent = nullptr);
};

// "カラーマークの選択": the colour-mark gallery, opened on the mark's current picture.
class TfrmSelectMark : public PictureChooser {
    Q_OBJECT
public:
    TfrmSelectMark(const PictureSources& sources, const QString& currentImageId, QWidget* parent = nullptr);
};

// "イラストの選択" with the picture-file browser only.
class TfrmIllustView : public PictureChooser {
    Q_OBJECT
public:
    explicit TfrmIllustView(const PictureSources& sources, QWidget* parent = nullptr);
};

}  // namespace poremi

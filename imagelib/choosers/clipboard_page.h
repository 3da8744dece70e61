#pragma once
// The clipboard's picture: shown whenever the clipboard changes and holds one; taken as it is.

#include "imagelib/choosers/chooser_page.h"

#include <memory>

class QLabel;

namespace poremi {

class TGraphic;

class ClipboardPage : public ChooserPage {
    Q_OBJECT
public:
    explicit ClipboardPage(QWidget* parent = nullptr);
    ~ClipboardPage() override;

    bool hasChoice() const override { return graphic_ != nullptr; }
    void takeChoice(const PictureLoader& loader, TPictureEx& picture) const override;
    QLabel* preview() const { return preview_; }

    // Reads the clipboard again (it is read on every change of it).
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPicture();

    std::unique_ptr<TGraphic> graphic_;
    QLabel* preview_;
};

}  // namespace poremi

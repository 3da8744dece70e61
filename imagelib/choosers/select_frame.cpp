/*
 * Pairs a "use frame" checkbox with a frame browser. update runs on each toggle and each change of
 * selection: it hides the browser while the box is unchecked, and enables OK when the box is
 * unchecked or a frame is selected. frameFile reads both, so an unchecked box yields an empty name
 * even while a frame is still selected.
 */
#include "imagelib/choosers/select_frame.h"

#include "imagelib/choosers/gallery_browsers.h"
#include "widgets/dialog_buttons.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace poremi {

TfrmSelectFrame::TfrmSelectFrame(const PictureSources& sources, bool useFrame, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSelectFrame"));
    setWindowTitle(QStringLiteral("フレームの選択"));
    useFrame_ = new QCheckBox(QStringLiteral("フレームを使用する"), this);
    useFrame_->setObjectName(QStringLiteral("UseFrame"));
    useFrame_->setChecked(useFrame);
    frames_ = new TfrmFrameBrowser(sources, this);
    QDialogButtonBox* buttons = makeDialogButtons(*this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    connect(useFrame_, &QCheckBox::toggled, this, &TfrmSelectFrame::update);
    connect(frames_, &ChooserPage::choiceChanged, this, &TfrmSelectFrame::update);
    // A double click accepts at once, without consulting OK; it comes from a thumbnail in the
    // browser.
    connect(frames_, &ChooserPage::choiceActivated, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(useFrame_);
    layout->addWidget(frames_, 1);
    layout->addWidget(buttons);
    resize(560, 480);
    // Sets the browser's visibility and OK from the starting useFrame.
    update();
}

QString TfrmSelectFrame::frameFile() const { return useFrame_->isChecked() ? frames_->selectedFile() : QString(); }

void TfrmSelectFrame::update() {
    frames_->setVisible(useFrame_->isChecked());
    ok_->setEnabled(!useFrame_->isChecked() || frames_->hasChoice());
}

}  // namespace poremi

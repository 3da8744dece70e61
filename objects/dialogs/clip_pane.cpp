/*
 * Hosts a TClipEditor in a framed panel beside a column of buttons, and moves an image holder's
 * clip into and out of it. An optional frame picture is drawn over the clip. setFrame locks the
 * clip to the frame's aspect ratio and resets it. reset and storeTo measure against the editor's
 * current picture, so load must run before them.
 */
#include "objects/dialogs/clip_pane.h"

#include "edit/clip_editor.h"
#include "render/geometry/rect.h"

#include <QtGui/QPainter>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace poremi {

TfrmClipEditor::TfrmClipEditor(QWidget* parent) : QWidget(parent) {
    auto* host = new QFrame;
    host->setFrameShape(QFrame::StyledPanel);
    host->setMinimumSize(260, 200);
    host_ = host;
    editor_ = new TClipEditor(host_);
    editor_->setObjectName(QStringLiteral("clipEditor"));
    // The frame image is scaled into the clip rectangle on every draw; without a frame nothing
    // extra is drawn.
    editor_->clipObject().onDrawFrame = [this](QPainter& painter, const TRect& rect) {
        if (!frame_.isNull()) painter.drawImage(rect.toQRect(), frame_);
    };
    reset_ = new QPushButton(QStringLiteral("リセット"));
    reset_->setObjectName(QStringLiteral("btnReset"));
    connect(reset_, &QPushButton::clicked, this, &TfrmClipEditor::reset);
    buttons_ = new QVBoxLayout;
    buttons_->addWidget(reset_);
    buttons_->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(host_, 1);
    layout->addLayout(buttons_);
}

TfrmClipEditor::~TfrmClipEditor() = default;

void TfrmClipEditor::addButton(QPushButton* button) {
    // Inserted at index 0, so each added button goes above the ones added before it and above
    // リセット.
    buttons_->insertWidget(0, button);
}

bool TfrmClipEditor::supportsClip(const TImageData& data) {
    return !data.isEmpty() && data.clipFilter().canApply(data.picture());
}

void TfrmClipEditor::load(const TImageData& data) {
    editor_->setPicture(data.picture().image());
    const TRect clip = data.clipFilter().clipRect();
    if (!clip.isEmpty()) editor_->setClipRect(clip);
    editor_->fitToParent();
}

TRect TfrmClipEditor::clipRect() const { return editor_->clipRect(); }

void TfrmClipEditor::storeTo(TImageData& data) const {
    if (!supportsClip(data)) return;
    const TRect clip = clipRect();
    const QImage& picture = editor_->picture();
    // A holder with no clip that still shows the whole picture stays without one; for example, a
    // 640×480 picture with clip {0,0,640,480} is left unclipped.
    if (data.clipFilter().clipRect().isEmpty() && clip == TRect{0, 0, picture.width(), picture.height()}) return;
    data.clipFilter().setClipRect(clip);
}

void TfrmClipEditor::reset() {
    const QImage& picture = editor_->picture();
    const TRect whole{0, 0, picture.width(), picture.height()};
    // With a 200×100 frame on a 640×480 picture, the clip becomes the largest 2:1 rectangle inside
    // the picture.
    editor_->setClipRect(frame_.isNull() ? whole : fitRectInside({0, 0, frame_.width(), frame_.height()}, whole));
    editor_->update();
}

void TfrmClipEditor::setFrame(const QImage& frame) {
    frame_ = frame;
    editor_->clipObject().setKeepAspect(!frame_.isNull());
    editor_->clipObject().setAspectLocked(!frame_.isNull());
    if (!frame_.isNull()) reset();
    editor_->update();
}

}  // namespace poremi

/*
 * Builds the position page and moves an ObjectPosition into and out of its boxes. load fills every
 * box and decides whether the auto-size box is offered, and read collects the boxes back in the
 * struct's field order. The header's loadFrom and writeTo are built on these two. The auto-size
 * box starts hidden and, while checked, greys out width and height.
 */
#include "objects/dialogs/position_panel.h"

#include "objects/dialogs/shape_length_box.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QSpinBox>

namespace poremi {

QCheckBox* makeDontPrintBox(QWidget* parent) {
    auto* box = new QCheckBox(QStringLiteral("印刷しない(&P)"), parent);
    box->setToolTip(QStringLiteral("ﾗﾍﾞﾙｼｰﾄ印刷時に印刷しないようにします"));
    return box;
}

QCheckBox* makeLockBox(QWidget* parent) {
    auto* box = new QCheckBox(QStringLiteral("ロックする(&K)"), parent);
    box->setToolTip(QStringLiteral("移動やｻｲｽﾞ変更できないようにします"));
    return box;
}

PositionPanel::PositionPanel(QWidget* parent)
    : QWidget(parent),
      angle_(new QSpinBox(this)),
      left_(new ShapeLengthBox(-10000, 10000, this)),
      top_(new ShapeLengthBox(-10000, 10000, this)),
      width_(new ShapeLengthBox(20, 10000, this)),
      height_(new ShapeLengthBox(20, 10000, this)),
      dontPrint_(makeDontPrintBox(this)),
      lock_(makeLockBox(this)),
      autoSize_(new QCheckBox(QStringLiteral("自動サイズ調整(&A)"), this)) {
    // Object names let each box be found by name, and the table pairs every widget with its name
    // so that none is missed.
    const struct {
        QWidget* widget;
        const char* name;
    } names[] = {{angle_, "seAngle"}, {left_, "seLeft"},          {top_, "seTop"},   {width_, "seWidth"},
                 {height_, "seHeight"}, {dontPrint_, "chkDontPrint"}, {lock_, "chkLock"}, {autoSize_, "chkAutoSize"}};
    for (const auto& named : names) named.widget->setObjectName(QString::fromLatin1(named.name));
    autoSize_->setToolTip(QStringLiteral("ｵﾌﾞｼﾞｪｸﾄの幅と高さを自動的に調整します"));
    // Stays hidden until load is given an object that offers auto-size; read treats a hidden box
    // as not offered.
    autoSize_->hide();
    connect(autoSize_, &QCheckBox::toggled, this, [this](bool on) {
        width_->setEnabled(!on);
        height_->setEnabled(!on);
    });
    // The spin box clamps to this range, so an angle of 400 loads as 360.
    angle_->setRange(-360, 360);
    angle_->setSuffix(QStringLiteral(" 度"));
    left_->setToolTip(QStringLiteral("ﾗﾍﾞﾙの左端からの位置を指定します"));
    top_->setToolTip(QStringLiteral("ﾗﾍﾞﾙの上端からの位置を指定します"));
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("回転(&R)"), angle_);
    layout->addRow(QStringLiteral("左(&L)"), left_);
    layout->addRow(QStringLiteral("上(&T)"), top_);
    layout->addRow(QStringLiteral("幅(&W)"), width_);
    layout->addRow(QStringLiteral("高さ(&H)"), height_);
    layout->addRow(dontPrint_);
    layout->addRow(lock_);
    layout->addRow(autoSize_);
}

void PositionPanel::load(const ObjectPosition& position) {
    angle_->setValue(position.angle);
    lock_->setChecked(position.locked);
    dontPrint_->setChecked(position.dontPrint);
    left_->setValue(position.left);
    top_->setValue(position.top);
    width_->setValue(position.width);
    height_->setValue(position.height);
    // Visibility is set before the check so that a box that is not offered is never left checked:
    // hasAutoSize false forces autoSize false.
    autoSize_->setVisible(position.hasAutoSize);
    autoSize_->setChecked(position.hasAutoSize && position.autoSize);
}

ObjectPosition PositionPanel::read() const {
    // The brace order follows ObjectPosition's fields. isHidden is used rather than isVisible
    // because it reflects load's explicit show or hide even before the dialog is on screen.
    return {angle_->value(), lock_->isChecked(), dontPrint_->isChecked(), left_->value(), top_->value(),
            width_->value(), height_->value(),   !autoSize_->isHidden(),  autoSize_->isChecked()};
}

}  // namespace poremi

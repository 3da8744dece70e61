/*
 * Formats the free screen's status texts and owns its panels. freeScreenStatus turns the pointer
 * position and the front-most selected object into four strings, using statusMillimetres for every
 * length. FreeScreenStatusBar adds its labels to a status bar and fixes the widths of the first
 * five from sample texts. Its show method writes the four strings and the zoom into panels 0 to 4.
 */
#include "app/screens/free_screen_status.h"

#include "document/model/draw_interfaces.h"
#include "document/model/draw_object.h"
#include "document/model/object_site.h"
#include "document/model/label_object.h"
#include "edit/style/object_style.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QStatusBar>
#include <cstdlib>

namespace poremi {

QString statusMillimetres(int units) {
    // Working on the magnitude keeps the sign off the tenths digit, so -123 gives "-12.3mm".
    // Widening to qint64 lets the negation of the smallest int fit.
    const qint64 magnitude = std::llabs(qint64(units));
    return QStringLiteral("%1%2.%3mm")
        .arg(units < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 10)
        .arg(magnitude % 10);
}

FreeScreenStatus freeScreenStatus(const ObjectSite& site, QPoint pointer) {
    FreeScreenStatus status;
    status.pointer = QStringLiteral("ﾏｳｽ(%1,%2)").arg(statusMillimetres(pointer.x()), statusMillimetres(pointer.y()));
    const TDrawObject* front = frontSelected(site);
    // With no selection only the pointer text is set. The other strings stay empty, which clears
    // their panels on show.
    if (!front) return status;
    // The selection text needs the rectangle interface, while fixed and dontPrint depend only on
    // the object being a label object.
    if (const auto* lined = dynamic_cast<const IDOLineRect*>(front)) {
        const TRect r = lined->getRect();
        status.selection = QStringLiteral("位置(%1,%2),ｻｲｽﾞ(%3,%4)")
                               .arg(statusMillimetres(r.left), statusMillimetres(r.top),
                                    statusMillimetres(rectWidth(r)), statusMillimetres(rectHeight(r)));
    }
    if (const auto* label = dynamic_cast<const TLabelObject*>(front)) {
        if (!label->movable()) status.fixed = QStringLiteral("固定");
        if (label->dontPrint()) status.dontPrint = QStringLiteral("印刷しない");
    }
    return status;
}

FreeScreenStatusBar::FreeScreenStatusBar(QStatusBar& bar) : bar_(&bar) {
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        auto* label = new QLabel(&bar);
        label->setObjectName(QStringLiteral("FreeStatusPanel%1").arg(i));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        // The last panel takes what the others leave.
        bar.addWidget(label, i + 1 == panels_.size() ? 1 : 0);
        label->show();
        panels_[i] = label;
    }
    sizePanels();
}

FreeScreenStatusBar::~FreeScreenStatusBar() {
    // A closing window may have taken the bar and its panels already.
    if (!bar_) return;
    for (const QPointer<QLabel>& label : panels_) {
        if (!label) continue;
        // A null QPointer means the label was already deleted elsewhere, so it is skipped.
        bar_->removeWidget(label);
        delete label.data();
    }
}

void FreeScreenStatusBar::sizePanels() {
    static const QString widest[] = {QStringLiteral("ﾏｳｽ-(999.9mm,999.9mm)"),
                                     QStringLiteral("位置-(999.9mm,999.9mm),ｻｲｽﾞ-(999.9mm,999.9mm)"),
                                     QStringLiteral("固定しない"), QStringLiteral("印刷しない"), QStringLiteral("999%")};
    // Only the first five panels are sized. Panel 5 gets its width from the stretch.
    for (std::size_t i = 0; i < std::size(widest); ++i) {
        QLabel* label = panels_[i];
        if (!label) continue;
        // The frame and the margin count on both sides of the text.
        const int frame = 2 * label->frameWidth() + 2 * label->margin();
        label->setFixedWidth(label->fontMetrics().horizontalAdvance(widest[i]) + 8 + frame);
    }
}

void FreeScreenStatusBar::show(const FreeScreenStatus& status, int zoomPercent) {
    // Once the bar is gone, nothing is written.
    if (!bar_) return;
    panels_[0]->setText(status.pointer);
    panels_[1]->setText(status.selection);
    panels_[2]->setText(status.fixed);
    panels_[3]->setText(status.dontPrint);
    panels_[4]->setText(QStringLiteral("%1%").arg(zoomPercent));
}

}  // namespace poremi

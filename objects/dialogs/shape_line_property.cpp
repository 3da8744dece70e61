/*
 * Builds the line and arc dialog from two pages. The colour page holds the width box and a
 * TfrmColorSpec for the line's paint, and the position page's rows come from ShapeLineEnds. load
 * and store move a TLOLine's values through these widgets, and done saves the open tab for the
 * next dialog of the same kind.
 */
#include "objects/dialogs/shape_line_property.h"

#include "objects/dialogs/fill_color_panel.h"
#include "objects/dialogs/shape_length_box.h"
#include "objects/dialogs/shape_line_ends.h"
#include "objects/shape_line.h"
#include "widgets/dialog_buttons.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace poremi {

TfrmLineProperty::~TfrmLineProperty() = default;

TfrmLineProperty::TfrmLineProperty(bool arc, PictureChoice* choice, QWidget* parent)
    : QDialog(parent),
      arc_(arc),
      tabs_(new QTabWidget(this)),
      lineWidth_(new ShapeLengthBox(0, 200)),
      lineFill_(new TfrmColorSpec),
      ends_(std::make_unique<ShapeLineEnds>()) {
    lineFill_->setObjectName(QStringLiteral("lineFill"));
    lineFill_->setPictureChoice(choice);
    setWindowTitle(arc ? QStringLiteral("円弧の設定") : QStringLiteral("直線の設定"));

    auto* color = new QWidget;
    auto* colorLayout = new QVBoxLayout(color);
    auto* widthRow = new QFormLayout;
    widthRow->addRow(QStringLiteral("線の太さ(&F)"), lineWidth_);
    colorLayout->addLayout(widthRow);
    colorLayout->addWidget(lineFill_);
    tabs_->addTab(color, QStringLiteral("線色"));

    auto* points = new QWidget;
    auto* pointsLayout = new QFormLayout(points);
    ends_->addPointRowsTo(*pointsLayout);
    ends_->addFlagRowsTo(*pointsLayout);
    tabs_->addTab(points, QStringLiteral("位置"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(makeDialogButtons(*this));
    // The set of tabs is fixed, so the saved index always names an existing tab.
    tabs_->setCurrentIndex(rememberedTab());
}

// There are two function-local statics, one per kind, so closing an arc dialog never changes where
// the next line dialog opens.
int& TfrmLineProperty::rememberedTab() const {
    static int lineTab = 0;
    static int arcTab = 0;
    return arc_ ? arcTab : lineTab;
}

void TfrmLineProperty::load(const TLOLine& line) {
    lineWidth_->setValue(line.lineWidth());
    lineFill_->load(line.lineColor());
    ends_->load(line);
}

void TfrmLineProperty::store(TLOLine& line) const {
    ChangeBracket bracket(line.changeNotify());
    lineFill_->read(line.lineColorObject());
    line.setLineWidth(lineWidth_->value());
    ends_->store(line);
}

void TfrmLineProperty::done(int result) {
    // The tab is saved whether the dialog was accepted or cancelled.
    rememberedTab() = tabs_->currentIndex();
    QDialog::done(result);
}

}  // namespace poremi

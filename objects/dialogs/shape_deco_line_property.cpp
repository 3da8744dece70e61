/*
 * Lets the user pick a decorated-rule pattern from the picture files of a folder and set the
 * rule's width and end points. listPatterns loads each file, keeps the picture in pictures_ and
 * adds a list item with a thumbnail drawn by ruleSample, so a list row and its vector index stay
 * in step. load and store move the rule's values in and out. The chosen row is remembered across
 * dialogs when OK closes one.
 */
#include "objects/dialogs/shape_deco_line_property.h"

#include "base/error.h"
#include "objects/dialogs/shape_length_box.h"
#include "objects/dialogs/shape_line_ends.h"
#include "objects/shape_deco_line.h"
#include "widgets/dialog_buttons.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace poremi {
namespace {

constexpr int kThumbnailWidth = 160;
constexpr int kThumbnailHeight = 40;

// One index shared by every dialog for the life of the process; only done writes it, and only on
// OK.
int& rememberedPattern() {
    static int index = 0;
    return index;
}

// The rule as a new one is drawn, six tiles of the pattern, fitted into a thumbnail.
QPixmap ruleSample(const TPicture& pattern) {
    QPixmap shown(kThumbnailWidth, kThumbnailHeight);
    shown.fill(Qt::white);
    TLODecoLine rule;
    rule.setImage(pattern);
    rule.sizeFromPattern();
    const TRect bounds = rule.getBounds();
    // Empty bounds would divide by zero in the scale below, so the thumbnail is left plain white.
    if (bounds.isEmpty()) return shown;
    // Example: bounds of 300 by 30 give scale min(156/300, 36/30) = 0.52, so the rule is drawn 156
    // by 15.6, with a 2-pixel margin left and right and a y offset of 12.2.
    const double scale = std::min(double(kThumbnailWidth - 4) / rectWidth(bounds), double(kThumbnailHeight - 4) / rectHeight(bounds));
    QPainter painter(&shown);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate((kThumbnailWidth - scale * rectWidth(bounds)) / 2, (kThumbnailHeight - scale * rectHeight(bounds)) / 2);
    painter.scale(scale, scale);
    painter.translate(-bounds.left, -bounds.top);
    rule.paintTo(painter);
    return shown;
}

}  // namespace

TfrmDecoLineProperty::TfrmDecoLineProperty(const QString& folder, bool onLabel, QWidget* parent)
    : QDialog(parent),
      onLabel_(onLabel),
      tabs_(new QTabWidget(this)),
      patterns_(new QListWidget),
      lineWidth_(new ShapeLengthBox(1, 200)),
      ends_(std::make_unique<ShapeLineEnds>()) {
    setWindowTitle(QStringLiteral("飾り罫線の選択"));

    patterns_->setViewMode(QListView::IconMode);
    patterns_->setIconSize({kThumbnailWidth, kThumbnailHeight});
    patterns_->setResizeMode(QListView::Adjust);
    patterns_->setMovement(QListView::Static);
    patterns_->setSpacing(4);
    patterns_->setMinimumSize(400, 240);
    listPatterns(folder);
    tabs_->addTab(patterns_, QStringLiteral("パターン"));

    auto* place = new QWidget;
    auto* placeLayout = new QFormLayout(place);
    ends_->addPointRowsTo(*placeLayout);
    placeLayout->addRow(QStringLiteral("線の太さ(&F)"), lineWidth_);
    ends_->addFlagRowsTo(*placeLayout);
    // A new rule takes its size from the pattern.
    for (QWidget* box : {static_cast<QWidget*>(lineWidth_), static_cast<QWidget*>(ends_->startX()),
                         static_cast<QWidget*>(ends_->startY()), static_cast<QWidget*>(ends_->endX()),
                         static_cast<QWidget*>(ends_->endY())})
        box->setEnabled(onLabel);
    tabs_->addTab(place, QStringLiteral("位置"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    QDialogButtonBox* buttons = makeDialogButtons(*this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    layout->addWidget(buttons);

    connect(patterns_, &QListWidget::currentRowChanged, this, &TfrmDecoLineProperty::updateOk);
    connect(patterns_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    // The remembered row is restored only when the folder still has that many patterns. Otherwise
    // no row is current, and OK depends on the rule already having a pattern.
    if (rememberedPattern() < patterns_->count()) patterns_->setCurrentRow(rememberedPattern());
    updateOk();
}

TfrmDecoLineProperty::~TfrmDecoLineProperty() = default;

void TfrmDecoLineProperty::listPatterns(const QString& folder) {
    const QDir dir(folder);
    // Files are taken in name order. A file that fails to load, or gives a null image, is skipped
    // before any item is added, so every list item has exactly one picture at the same index.
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        auto picture = std::make_unique<TPicture>();
        QImage image;
        try {
            picture->loadFromFile(dir.filePath(name));
            image = picture->image();
        } catch (const Exception&) {
            continue;  // not a picture: not offered
        }
        if (image.isNull()) continue;
        auto* item = new QListWidgetItem(QIcon(ruleSample(*picture)), QFileInfo(name).completeBaseName(), patterns_);
        item->setToolTip(name);
        pictures_.push_back(std::move(picture));
    }
}

void TfrmDecoLineProperty::updateOk() {
    // A rule that already has a pattern may keep it with no row chosen; a new rule without one
    // cannot be accepted until a row is picked.
    ok_->setEnabled(ruleHasPattern_ || patterns_->currentRow() >= 0);
}

void TfrmDecoLineProperty::load(const TLODecoLine& rule) {
    ruleHasPattern_ = rule.image().hasGraphic();
    lineWidth_->setValue(rule.lineWidth());
    ends_->load(rule);
    updateOk();
}

void TfrmDecoLineProperty::store(TLODecoLine& rule) const {
    ChangeBracket bracket(rule.changeNotify());
    // With no row chosen the rule keeps the pattern it had. All writes here sit inside one change
    // bracket.
    if (const int row = patterns_->currentRow(); row >= 0) rule.setImage(*pictures_.at(std::size_t(row)));
    rule.setLineWidth(lineWidth_->value());
    ends_->store(rule);
    // Runs last so that a rule that is not on a site takes its size from the pattern, overriding
    // the end points just stored.
    if (!onLabel_) rule.sizeFromPattern();
}

void TfrmDecoLineProperty::done(int result) {
    if (result == QDialog::Accepted && patterns_->currentRow() >= 0) rememberedPattern() = patterns_->currentRow();
    QDialog::done(result);
}

}  // namespace poremi

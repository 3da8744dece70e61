/*
 * Builds a dialog that lists every colour list of gradientPatterns() as a square icon, painted by
 * a private gradient fill that copies only the kind and angle of the given fill. The size box
 * picks the icon side from kSizes and repaints the whole list while keeping the selected row. OK
 * stays disabled until a row is current, and chosenColors maps that row back into the same table
 * by position.
 */
#include "objects/dialogs/gradient_pattern_dialog.h"

#include "objects/dialogs/gradient_patterns.h"
#include "widgets/dialog_buttons.h"

#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace poremi {
namespace {

// Icon sides offered by the size box; a combo index is an index into this array.
constexpr int kSizes[] = {50, 100, 150, 200};
// Index into kSizes, so the list opens with 100x100 icons.
constexpr int kDefaultSize = 1;

}  // namespace

TfrmGradePattern2001::TfrmGradePattern2001(const TColorSpec& fill, QWidget* parent)
    : QDialog(parent), list_(new QListWidget), size_(new QComboBox) {
    setWindowTitle(QStringLiteral("グラデーションのカラーパターン"));
    // Only kind and angle come from the caller's fill; the stops are overwritten for each
    // thumbnail.
    fill_.setKind(TColorSpecKind::cskGradation);
    fill_.setGradKind(fill.gradKind());
    fill_.setGradAngle(fill.gradAngle());
    list_->setObjectName(QStringLiteral("lvPatterns"));
    list_->setViewMode(QListView::IconMode);
    list_->setResizeMode(QListView::Adjust);
    list_->setMovement(QListView::Static);
    list_->setSpacing(4);
    // Items read "50x50", "100x100" and so on, in kSizes order.
    for (const int size : kSizes) size_->addItem(QStringLiteral("%1x%1").arg(size));
    size_->setCurrentIndex(kDefaultSize);
    // Connected only after the default index is set, so the list is painted once, by the explicit
    // call below.
    connect(size_, &QComboBox::currentIndexChanged, this, &TfrmGradePattern2001::showThumbnails);
    auto* sizeRow = new QHBoxLayout;
    auto* sizeLabel = new QLabel(QStringLiteral("サイズ"));
    sizeLabel->setBuddy(size_);
    sizeRow->addWidget(sizeLabel);
    sizeRow->addWidget(size_);
    sizeRow->addStretch();

    QDialogButtonBox* buttons = makeDialogButtons(*this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setEnabled(false);
    // A row of -1 means nothing is selected, and OK stays off.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { ok_->setEnabled(row >= 0); });
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sizeRow);
    layout->addWidget(list_, 1);
    layout->addWidget(buttons);
    showThumbnails();
    resize(560, 460);
}

void TfrmGradePattern2001::showThumbnails() {
    // The row is saved before the list is cleared, so that the same pattern is selected again
    // after resizing.
    const int row = list_->currentRow();
    // The max guards against an index of -1 when the box has no current item.
    const int side = kSizes[std::max(0, size_->currentIndex())];
    list_->clear();
    list_->setIconSize({side, side});
    for (const QList<TColor>& colors : gradientPatterns()) {
        // Reuses fill_ for every pattern, so after the loop it holds the last pattern's colours.
        fill_.gradColors().setColors(colors);
        QPixmap thumbnail(side, side);
        QPainter painter(&thumbnail);
        fill_.paint(painter, thumbnail.rect());
        // The painter is ended before the pixmap is copied into the icon.
        painter.end();
        list_->addItem(new QListWidgetItem(QIcon(thumbnail), QString()));
    }
    // Rows match table positions because items are added in table order; -1 leaves nothing
    // selected.
    list_->setCurrentRow(row);
}

QList<TColor> TfrmGradePattern2001::chosenColors() const {
    const int row = list_->currentRow();
    // Out-of-range and -1 rows give an empty list.
    return row >= 0 && row < gradientPatterns().size() ? gradientPatterns()[row] : QList<TColor>();
}

}  // namespace poremi

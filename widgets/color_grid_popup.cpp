/*
 * Runs the one popup colour grid that colour buttons share. dropDown stores the opener's callbacks
 * and shows the frame under a button. Each way the popup ends takes the stored opener out through
 * takeOpener, so the opener hears of that ending once: a pick reaches colorChosen, while Esc, a
 * click outside or a cancelled "その他の色" reaches closed. "その他の色" asks the user-interface service for
 * a colour. Its custom colours are read from and written back to the installed store, or, without
 * one, to a list kept for the whole process.
 */
#include "widgets/color_grid_popup.h"

#include "base/user_interface.h"
#include "widgets/color_grid.h"
#include "widgets/custom_colors.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace poremi {
namespace {

// Returns a reference so that setCustomColorStore can replace the pointer; it stays null until a
// store is installed.
CustomColorStore*& customColorStore() {
    static CustomColorStore* store = nullptr;
    return store;
}

// The custom colours while no store is installed.
CustomColorList& sessionCustomColors() {
    // The list starts as sixteen white entries.
    static CustomColorList colors = [] {
        CustomColorList white;
        white.fill(0xFFFFFF);
        return white;
    }();
    return colors;
}

}  // namespace

TfrmColorGrid& TfrmColorGrid::instance() {
    // Lives as long as the process; a top-level widget that nothing else owns.
    static TfrmColorGrid* grid = new TfrmColorGrid;
    return *grid;
}

void TfrmColorGrid::setCustomColorStore(CustomColorStore* store) { customColorStore() = store; }

std::optional<std::uint32_t> TfrmColorGrid::askOtherColor(std::uint32_t current) {
    ColorQuestion question;
    question.title = QStringLiteral("その他の色");
    // Transparent has no colour to start from, so the dialog opens at white; any other value
    // passes only its low 24 bits.
    question.color = current == kTransparent ? 0xFFFFFF : current & 0xFFFFFF;
    CustomColorStore* store = customColorStore();
    question.customColors = store ? store->load() : sessionCustomColors();
    const std::optional<ColorAnswer> answer = userInterface().askColor(question);
    if (!answer) return std::nullopt;
    // The custom colours are written back only when the dialog was accepted; a cancel leaves them
    // as they were.
    if (store)
        store->save(answer->customColors);
    else
        sessionCustomColors() = answer->customColors;
    return answer->color;
}

TfrmColorGrid::TfrmColorGrid() : QFrame(nullptr, Qt::Popup) {
    setObjectName(QStringLiteral("frmColorGrid"));
    setFrameShape(QFrame::Box);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    grid_ = new TColGrid(this);
    layout->addWidget(grid_);
    auto* extra = new QHBoxLayout;
    extra->setSpacing(2);
    other_ = new QPushButton(QStringLiteral("その他の色"), this);
    other_->setObjectName(QStringLiteral("btnOtherColor"));
    transparent_ = new QPushButton(QStringLiteral("透過"), this);
    transparent_->setObjectName(QStringLiteral("btnTransparent"));
    transparent_->setCheckable(true);
    for (QPushButton* button : {other_, transparent_}) {
        button->setFocusPolicy(Qt::NoFocus);
        extra->addWidget(button);
    }
    layout->addLayout(extra);
    connect(grid_, &TColGrid::colorChosen, this, &TfrmColorGrid::choose);
    connect(other_, &QPushButton::clicked, this, &TfrmColorGrid::chooseOther);
    // "透過" is reported as the kTransparent value through choose. Its checked state is set again by
    // each dropDown.
    connect(transparent_, &QPushButton::clicked, this, [this] { choose(kTransparent); });
}

void TfrmColorGrid::dropDown(QWidget& button, std::uint32_t current, Opener opener) {
    // Hiding here runs hideEvent, which ends the previous opener with closed before the new opener
    // is stored.
    if (isVisible()) hide();
    opener_ = std::move(opener);
    color_ = current;
    transparent_->setVisible(opener_->allowTransparent);
    transparent_->setChecked(opener_->allowTransparent && current == kTransparent);
    adjustSize();
    QPoint place = button.mapToGlobal(QPoint(0, button.height()));
    // Kept on the screen: above the button when there is no room below it.
    if (const QScreen* screen = button.screen()) {
        const QRect area = screen->availableGeometry();
        // area.bottom() is the last pixel row. When the grid would pass it, the grid's bottom is
        // placed at the button's top.
        if (place.y() + height() > area.bottom()) place.setY(button.mapToGlobal(QPoint(0, 0)).y() - height());
        // qMax keeps the upper bound no lower than area.left() when the grid is wider than the
        // screen, as qBound needs.
        place.setX(qBound(area.left(), place.x(), qMax(area.left(), area.right() - width())));
    }
    move(place);
    show();
    activateWindow();
    setFocus();
}

std::optional<TfrmColorGrid::Opener> TfrmColorGrid::takeOpener() {
    std::optional<Opener> taken = std::move(opener_);
    // Moving out of an optional leaves it holding moved-from callbacks, so it is reset so that
    // later calls find no opener.
    opener_.reset();
    return taken;
}

void TfrmColorGrid::choose(std::uint32_t color) {
    std::optional<Opener> opener = takeOpener();
    color_ = color;
    hide();
    // The opener was taken before hide, so hideEvent finds none and closed is not called as well.
    if (opener && opener->colorChosen) opener->colorChosen(color);
}

void TfrmColorGrid::chooseOther() {
    // The dialog is modal: the drop-down goes away first but the opener waits for the answer.
    std::optional<Opener> opener = takeOpener();
    hide();
    // The modal question runs with no opener stored; it is still asked when the grid was shown
    // without one.
    const std::optional<std::uint32_t> chosen = askOtherColor(color_);
    if (!opener) return;
    // A chosen colour becomes color_ and reaches colorChosen. A cancel leaves color_ unchanged and
    // reports closed instead.
    if (chosen) {
        color_ = *chosen;
        if (opener->colorChosen) opener->colorChosen(*chosen);
    } else if (opener->closed) {
        opener->closed();
    }
}

void TfrmColorGrid::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    // Esc and a click outside hide the popup without a choice.
    if (std::optional<Opener> opener = takeOpener(); opener && opener->closed) opener->closed();
}

void TfrmColorGrid::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Hiding is the whole handling of Esc, because hideEvent then reports closed; other keys
        // go to QFrame.
        hide();
        return;
    }
    QFrame::keyPressEvent(event);
}

}  // namespace poremi

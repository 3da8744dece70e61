/*
 * Edits a fill specification on three pages: solid colour, picture and gradient. A stacked widget
 * shows the page whose index is the chosen kind. load copies the fill into loaded_ and into the
 * working copy fill_. Every user action changes fill_, refreshes the controls and calls edited,
 * which sets changed_ and emits changed. read returns loaded_ untouched until something is edited.
 * Pictures come from the PictureChoice through askPicture, then go either to takePicture or to the
 * retouch editor. Disabling the panel swaps its content for a blank page.
 */
#include "objects/dialogs/fill_color_panel.h"

#include "imagelib/choosers/picture_choice.h"
#include "objects/dialogs/fill_panel_parts.h"
#include "objects/dialogs/gradient_pattern_dialog.h"
#include "objects/dialogs/image_data_editor.h"
#include "render/geometry/rect.h"
#include "widgets/color_grid.h"
#include "widgets/color_grid_popup.h"

#include <QtCore/QEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace poremi {
namespace {

// Colours given to stops appended by raising their number, by position.
constexpr std::array<TColor, TfrmColorSpec::kMaxStops> kAppendedStops = {
    0xFFFFFF, 0x000000, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFFFF, 0xFFFF00};

}  // namespace

// Mode button ids and page indexes both come from int(kind), so the pages are added in the order
// of the kinds' values. The pages must exist before setPictureChoice and load run, because both
// touch their widgets.
TfrmColorSpec::TfrmColorSpec(QWidget* parent)
    : QWidget(parent), cover_(new QStackedWidget), modes_(new QButtonGroup(this)), pages_(new QStackedWidget) {
    setWindowTitle(QStringLiteral("色の選択"));
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* modeRow = new QHBoxLayout;
    const struct {
        const char* caption;
        TColorSpecKind kind;
        const char* name;
    } modes[] = {{"色指定(&C)", TColorSpecKind::cskSolid, "rbSolid"},
                 {"イメージファイル(&I)", TColorSpecKind::cskBitmap, "rbPicture"},
                 {"グラデーション(&G)", TColorSpecKind::cskGradation, "rbGradation"}};
    for (const auto& mode : modes) {
        auto* button = new QRadioButton(QString::fromUtf8(mode.caption));
        button->setObjectName(QString::fromLatin1(mode.name));
        button->setToolTip(QStringLiteral("指定方法を選びます"));
        modes_->addButton(button, int(mode.kind));
        modeRow->addWidget(button);
    }
    modeRow->addStretch();
    layout->addLayout(modeRow);
    pages_->addWidget(makeSolidPage());
    pages_->addWidget(makePicturePage());
    pages_->addWidget(makeGradationPage());
    layout->addWidget(pages_);
    layout->addStretch();
    // A click on a mode counts as an edit even when the page's own values stay as they were.
    connect(modes_, &QButtonGroup::idClicked, this, [this](int id) {
        setMode(TColorSpecKind(id));
        edited();
    });

    // A disabled panel is covered by a blank one.
    cover_->addWidget(content);
    cover_->addWidget(new QWidget);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(cover_);
    // Starts with no chooser and a default fill, which leaves changed_ false.
    setPictureChoice(nullptr);
    load(TColorSpec());
}

TfrmColorSpec::~TfrmColorSpec() = default;

QWidget* TfrmColorSpec::makeSolidPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    grid_ = new TColGrid;
    grid_->setObjectName(QStringLiteral("colorGrid"));
    // Picking a palette colour also switches the fill to solid, even from another page.
    connect(grid_, &TColGrid::colorChosen, this, [this](std::uint32_t color) {
        setMode(TColorSpecKind::cskSolid);
        fill_.setColor(TColor(color));
        showColor();
        edited();
    });
    otherColor_ = new QPushButton(QStringLiteral("その他の色"));
    otherColor_->setObjectName(QStringLiteral("btnOtherColor"));
    connect(otherColor_, &QPushButton::clicked, this, [this] {
        // An empty result means the dialog was cancelled, and nothing changes.
        if (const std::optional<std::uint32_t> color = TfrmColorGrid::askOtherColor(std::uint32_t(fill_.color()))) {
            setMode(TColorSpecKind::cskSolid);
            fill_.setColor(TColor(*color));
            showColor();
            edited();
        }
    });
    sample_ = new QLabel(QStringLiteral("選択中の色"));
    sample_->setObjectName(QStringLiteral("lblSelectedColor"));
    sample_->setToolTip(QStringLiteral("現在選択されている色です"));
    sample_->setAlignment(Qt::AlignCenter);
    sample_->setAutoFillBackground(true);
    sample_->setMinimumHeight(24);
    layout->addWidget(grid_, 0, Qt::AlignLeft);
    layout->addWidget(otherColor_, 0, Qt::AlignLeft);
    layout->addWidget(sample_);
    layout->addStretch();
    return page;
}

QWidget* TfrmColorSpec::makePicturePage() {
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    auto* buttons = new QVBoxLayout;
    picture_ = new QPushButton(QStringLiteral("イメージ選択..."));
    picture_->setObjectName(QStringLiteral("btnChoosePicture"));
    picture_->setToolTip(QStringLiteral("BMPなどのイメージファイルを選択します"));
    connect(picture_, &QPushButton::clicked, this, [this] { choosePicture(); });
    retouch_ = new QPushButton(QStringLiteral("画像レタッチ..."));
    retouch_->setObjectName(QStringLiteral("btnRetouch"));
    retouch_->setToolTip(QStringLiteral("イメージの切り抜きや透明色を設定できます"));
    connect(retouch_, &QPushButton::clicked, this, [this] { retouchPicture(); });
    auto* options = new QGroupBox(QStringLiteral("表示オプション"));
    auto* optionLayout = new QVBoxLayout(options);
    tile_ = new QCheckBox(QStringLiteral("並べて表示(&T)"));
    tile_->setObjectName(QStringLiteral("chkTile"));
    tile_->setToolTip(QStringLiteral("ｲﾒｰｼﾞを並べて表示します"));
    tileShift_ = new QCheckBox(QStringLiteral("交互に並べる(&E)"));
    tileShift_->setObjectName(QStringLiteral("chkTileShift"));
    tileShift_->setToolTip(QStringLiteral("ｲﾒｰｼﾞを並べる際に交互にします"));
    optionLayout->addWidget(tile_);
    optionLayout->addWidget(tileShift_);
    // clicked fires only for user clicks. showPicture then re-enables "交互に並べる" only while tiling
    // is on.
    connect(tile_, &QCheckBox::clicked, this, [this](bool on) {
        fill_.setTile(on);
        showPicture();
        edited();
    });
    connect(tileShift_, &QCheckBox::clicked, this, [this](bool on) {
        fill_.setTileShift(on);
        showPicture();
        edited();
    });
    buttons->addWidget(picture_);
    buttons->addWidget(retouch_);
    buttons->addWidget(options);
    buttons->addStretch();
    layout->addLayout(buttons);
    auto* sampleBox = new QGroupBox(QStringLiteral("サンプル"));
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    pictureSample_ = new PictureFillSample;
    pictureSample_->setObjectName(QStringLiteral("pictureSample"));
    sampleLayout->addWidget(pictureSample_);
    layout->addWidget(sampleBox, 1);
    return page;
}

QWidget* TfrmColorSpec::makeGradationPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* countRow = new QHBoxLayout;
    stopCount_ = new QSpinBox;
    stopCount_->setObjectName(QStringLiteral("seColorCount"));
    stopCount_->setRange(2, kMaxStops);
    auto* countLabel = new QLabel(QStringLiteral("指定する色の数"));
    countLabel->setBuddy(stopCount_);
    countRow->addWidget(countLabel);
    countRow->addWidget(stopCount_);
    countRow->addWidget(new QLabel(QStringLiteral("(最大7色)")));
    countRow->addStretch();
    layout->addLayout(countRow);
    // valueChanged also fires on setValue, which is why showStops blocks this box's signals while
    // it sets the count.
    connect(stopCount_, &QSpinBox::valueChanged, this, [this](int count) {
        setStopCount(count);
        edited();
    });
    auto* stopRow = new QHBoxLayout;
    stopRow->setSpacing(2);
    for (int k = 0; k < kMaxStops; ++k) {
        auto* stop = new GridColorButton;
        stop->setObjectName(QStringLiteral("btnStop%1").arg(k + 1));
        stop->setToolTip(QStringLiteral("グラデーションに使用する色を選択します"));
        stops_[std::size_t(k)] = stop;
        stopRow->addWidget(stop);
        // k is the stop's index. After the colour is stored, the direction samples are repainted
        // with the new stops.
        connect(stop, &GridColorButton::colorChosen, this, [this, k](TColor color) {
            fill_.setGradColor(k, color);
            directions_->setFill(fill_);
            edited();
        });
    }
    stopRow->addStretch();
    layout->addLayout(stopRow);
    directions_ = new GradientDirections;
    directions_->setObjectName(QStringLiteral("gradientDirections"));
    connect(directions_, &GradientDirections::directionChosen, this, [this](rgGradationDir direction) {
        fill_.setGradDir(direction);
        edited();
    });
    layout->addWidget(directions_, 0, Qt::AlignLeft);
    patterns_ = new QPushButton(QStringLiteral("色サンプル..."));
    patterns_->setObjectName(QStringLiteral("btnPatterns"));
    patterns_->setToolTip(QStringLiteral("サンプル一覧からグラデーションを指定できます"));
    connect(patterns_, &QPushButton::clicked, this, &TfrmColorSpec::choosePatterns);
    layout->addWidget(patterns_, 0, Qt::AlignLeft);
    layout->addStretch();
    return page;
}

void TfrmColorSpec::setPictureChoice(PictureChoice* choice) {
    choice_ = choice;
    picture_->setEnabled(choice_ != nullptr);
    enablePictureMode();
}

// This checks loaded_, not fill_. With no chooser, the picture mode stays available only when the
// loaded fill already holds a picture.
void TfrmColorSpec::enablePictureMode() {
    // Without a chooser only a picture already there can be kept.
    modeButton(TColorSpecKind::cskBitmap)->setEnabled(choice_ || !loaded_.imageData().isEmpty());
}

void TfrmColorSpec::setFace(const TFaceInfo& face) { face_ = face; }

// The stop count is clamped to 2 to kMaxStops, so a loaded count of 1 becomes 2 and 9 becomes 7.
// changed_ is cleared last, so loading never counts as an edit.
void TfrmColorSpec::load(const TColorSpec& fill) {
    loaded_.assign(fill);
    fill_.assign(fill);
    // The panel offers the ten directions; any other gradient shows as the one its angle maps to.
    fill_.setGradDir(fill.gradDir());
    if (fill_.gradColNum() < 2) fill_.setGradColNum(2);
    if (fill_.gradColNum() > kMaxStops) fill_.setGradColNum(kMaxStops);
    setMode(fill_.kind());
    enablePictureMode();
    showAll();
    changed_ = false;
}

// A copy is built so the caller's fill is written once, with the picture already stripped. For
// example, a user who chose a picture and then switched to solid gets a solid fill with no picture
// in it.
void TfrmColorSpec::read(TColorSpec& fill) const {
    TColorSpec copy;
    copy.assign(changed_ ? fill_ : loaded_);
    if (!isEnabled() || copy.kind() != TColorSpecKind::cskBitmap) copy.imageData().picture().clear();
    fill.assign(copy);
}

// Sets the kind, the checked button and the visible page together. It does not call edited.
void TfrmColorSpec::setMode(TColorSpecKind kind) {
    fill_.setKind(kind);
    modes_->button(int(kind))->setChecked(true);
    pages_->setCurrentIndex(int(kind));
}

void TfrmColorSpec::edited() {
    changed_ = true;
    emit changed();
}

// A new picture always starts untiled and switches the panel to picture mode.
void TfrmColorSpec::takePicture(const TImageData& fresh) {
    fill_.imageData().assign(fresh);
    fill_.setTile(false);
    fill_.setTileShift(false);
    setMode(TColorSpecKind::cskBitmap);
    showPicture();
    edited();
}

// With a face of size 100×50 and a picture of 400×400, the face rectangle fits the picture as a
// 400×200 rectangle. A face with an empty rectangle keeps the whole picture.
TRect faceAspectClip(const TFaceInfo& face, QSize pictureSize) {
    const TRect picture{0, 0, pictureSize.width(), pictureSize.height()};
    const TRect& faceRect = face.faceRect;
    if (faceRect.isEmpty()) return picture;
    return fitRectInside({0, 0, rectWidth(faceRect), rectHeight(faceRect)}, picture);
}

// fresh is written only after the chooser returns a picture. A face link picks the background
// chooser and also sets the clip to the face's aspect ratio.
bool TfrmColorSpec::askPicture(TImageData& fresh, QWidget* parent) {
    if (!choice_) return false;
    TPictureEx picture;
    if (face_ ? !choice_->chooseBackground(picture, parent) : !choice_->chooseUserImage(picture, parent)) return false;
    fresh.picture().assign(picture);
    if (face_) fresh.clipFilter().setClipRect(faceAspectClip(*face_, picture.graphic()->size()));
    return true;
}

bool TfrmColorSpec::choosePicture() {
    TImageData fresh;
    if (!askPicture(fresh, this)) return false;
    takePicture(fresh);
    return true;
}

// The picture-asker is passed to the editor only when a chooser exists, and an empty asker
// otherwise. The copy is changed only when the editor is accepted.
bool TfrmColorSpec::retouchPicture() {
    if (fill_.imageData().isEmpty()) return false;
    TfrmImageDataEditor::PictureAsker ask;
    if (choice_) ask = [this](TImageData& fresh, QWidget* parent) { return askPicture(fresh, parent); };
    TfrmImageDataEditor editor(fill_.imageData(), ask, this);
    if (editor.exec() != QDialog::Accepted) return false;
    fill_.imageData().assign(editor.imageData());
    showPicture();
    edited();
    return true;
}

// Only stops past the old count get a preset colour, chosen by position. Raising the count from 3
// to 5 sets stops 3 and 4 from kAppendedStops. Since count is at most kMaxStops, the index stays
// inside the array.
void TfrmColorSpec::setStopCount(int count) {
    const int old = fill_.gradColNum();
    fill_.setGradColNum(count);
    for (int k = old; k < count; ++k) fill_.setGradColor(k, kAppendedStops[std::size_t(k)]);
    showStops();
}

// A cancelled dialog, or one that returns fewer than two colours, changes nothing. More than seven
// colours are cut to the first seven.
void TfrmColorSpec::choosePatterns() {
    TfrmGradePattern2001 dialog(fill_, this);
    if (dialog.exec() != QDialog::Accepted || dialog.chosenColors().size() < 2) return;
    QList<TColor> colors = dialog.chosenColors();
    if (colors.size() > kMaxStops) colors.resize(kMaxStops);
    fill_.gradColors().setColors(colors);
    showStops();
    edited();
}

void TfrmColorSpec::showAll() {
    showColor();
    showPicture();
    showStops();
}

void TfrmColorSpec::showColor() {
    // The colour is masked to its low 24 bits. The caption colour flips alternate bits of each
    // channel, so black gets 0xAAAAAA text and white gets 0x555555.
    const std::uint32_t color = std::uint32_t(fill_.color()) & 0xFFFFFF;
    QPalette palette = sample_->palette();
    palette.setColor(QPalette::Window, toQColor(color));
    // The caption stays readable on any colour.
    palette.setColor(QPalette::WindowText, toQColor(color ^ 0xAAAAAA));
    sample_->setPalette(palette);
}

// The sample gets a copy forced to picture kind, so it shows the picture even while another mode
// is active.
void TfrmColorSpec::showPicture() {
    const bool hasPicture = !fill_.imageData().isEmpty();
    retouch_->setEnabled(hasPicture);
    tile_->setEnabled(hasPicture);
    tile_->setChecked(fill_.tile());
    tileShift_->setEnabled(hasPicture && fill_.tile());
    tileShift_->setChecked(fill_.tileShift());
    TColorSpec shown;
    shown.assign(fill_);
    shown.setKind(TColorSpecKind::cskBitmap);
    pictureSample_->setFill(shown);
}

// The blocker keeps setValue from running setStopCount and edited. Buttons past the count are
// hidden, and their colours are left as they were.
void TfrmColorSpec::showStops() {
    const int count = fill_.gradColNum();
    const QSignalBlocker blocker(stopCount_);
    stopCount_->setValue(count);
    for (int k = 0; k < kMaxStops; ++k) {
        stops_[std::size_t(k)]->setVisible(k < count);
        if (k < count) stops_[std::size_t(k)]->setColor(fill_.gradColor(k));
    }
    directions_->setFill(fill_);
    directions_->setDirection(fill_.gradDir());
}

QRadioButton* TfrmColorSpec::modeButton(TColorSpecKind kind) const {
    return static_cast<QRadioButton*>(modes_->button(int(kind)));
}

// The panel swaps to the blank cover while disabled and back to the content when enabled.
void TfrmColorSpec::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) cover_->setCurrentIndex(isEnabled() ? 0 : 1);
}

}  // namespace poremi

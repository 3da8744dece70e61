/*
 * Builds the picture-adjustment page and binds each control straight to a filter of the shared
 * image holder. Each user change writes to the light, blur or monotone filter at once. showValues
 * works the other way: it reads every filter back into the controls and redraws the preview. It
 * runs when the page is shown and, through the holder's notifier, whenever the holder changes
 * while the page is visible. The destructor removes that listener, so the holder must still exist
 * when the page is destroyed.
 */
#include "objects/dialogs/effect_editor.h"

#include "render/geometry/rect.h"
#include "widgets/color_grid.h"

#include <QtGui/QPainter>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace poremi {
namespace {

constexpr QSize kPreviewSize(200, 160);
const char* const kFocusNames[] = {"ソフト強", "ソフト中", "ソフト弱", "なし", "シャープ弱", "シャープ中", "シャープ強"};
const char* const kToneNames[] = {"なし", "白黒", "セピア", "指定色"};
constexpr int kChosenTone = 3;

// A slider with its spin box, both -100 … 100, kept together.
QWidget* percentRow(const QString& caption, QSlider*& slider, QSpinBox*& box, const QString& name) {
    auto* group = new QGroupBox(caption);
    auto* layout = new QHBoxLayout(group);
    slider = new QSlider(Qt::Horizontal);
    slider->setRange(-100, 100);
    slider->setObjectName(QStringLiteral("tb") + name);
    box = new QSpinBox;
    box->setRange(-100, 100);
    box->setObjectName(QStringLiteral("se") + name);
    layout->addWidget(slider, 1);
    layout->addWidget(box);
    layout->addWidget(new QLabel(QStringLiteral("%")));
    QObject::connect(slider, &QSlider::valueChanged, box, &QSpinBox::setValue);
    QObject::connect(box, &QSpinBox::valueChanged, slider, &QSlider::setValue);
    return group;
}

}  // namespace

// An empty holder never supports effects. Otherwise the blur filter decides whether it can work on
// the holder's picture.
bool TfrmEffectEditor::supportsEffects(const TImageData& data) {
    return !data.isEmpty() && data.blurFilter().canApply(data.picture());
}

TfrmEffectEditor::TfrmEffectEditor(TImageData& data, QWidget* parent)
    : QWidget(parent), data_(data), focus_(new QButtonGroup(this)), tone_(new QButtonGroup(this)) {
    auto* controls = new QVBoxLayout;
    controls->addWidget(percentRow(QStringLiteral("明るさ"), brightness_, brightnessBox_, QStringLiteral("Brightness")));
    controls->addWidget(percentRow(QStringLiteral("コントラスト"), contrast_, contrastBox_, QStringLiteral("Contrast")));

    auto* focusGroup = new QGroupBox(QStringLiteral("フォーカス"));
    auto* focusLayout = new QGridLayout(focusGroup);
    // Button ids are indexes into kFocusSteps. The grid fills columns of four, so k=5 goes to row
    // 1, column 1, and steps 0 to 3 form the first column.
    for (int k = 0; k < int(kFocusSteps.size()); ++k) {
        auto* button = new QRadioButton(QString::fromUtf8(kFocusNames[k]));
        button->setObjectName(QStringLiteral("rbFocus%1").arg(k));
        focus_->addButton(button, k);
        focusLayout->addWidget(button, k % 4, k / 4);
    }
    controls->addWidget(focusGroup);

    auto* toneGroup = new QGroupBox(QStringLiteral("単色効果"));
    auto* toneLayout = new QHBoxLayout(toneGroup);
    // The ids 0 to 3 follow kToneNames. setTone and toneOf use the same ids, and id 3 is
    // kChosenTone.
    for (int k = 0; k < 4; ++k) {
        auto* button = new QRadioButton(QString::fromUtf8(kToneNames[k]));
        button->setObjectName(QStringLiteral("rbTone%1").arg(k));
        tone_->addButton(button, k);
        toneLayout->addWidget(button);
    }
    toneColor_ = new ColorButton;
    toneColor_->setObjectName(QStringLiteral("btnToneColor"));
    toneColor_->setToolTip(QStringLiteral("色"));
    // A 17 × 15 swatch inside the button's margins.
    toneColor_->setFixedSize(30, 28);
    toneLayout->addWidget(toneColor_);
    toneLayout->addStretch();
    controls->addWidget(toneGroup);
    controls->addStretch();

    preview_ = new QLabel;
    preview_->setObjectName(QStringLiteral("imgPreview"));
    preview_->setFixedSize(kPreviewSize);
    preview_->setFrameShape(QFrame::StyledPanel);
    preview_->setAlignment(Qt::AlignCenter);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(controls, 1);
    layout->addWidget(preview_, 0, Qt::AlignTop);

    // This runs before any signal is connected, so filling the controls here writes nothing back
    // to the filters.
    showValues();
    // Only the spin boxes write to the filter. Slider moves reach the filter through the spin box
    // they are tied to.
    connect(brightnessBox_, &QSpinBox::valueChanged, this, [this](int value) { data_.lightFilter().setBrightness(value); });
    connect(contrastBox_, &QSpinBox::valueChanged, this, [this](int value) { data_.lightFilter().setContrast(value); });
    // idClicked fires only on a user click, not on setChecked in showValues. The id picks the
    // stored blur count, so id 0 stores 10 and id 6 stores -6.
    connect(focus_, &QButtonGroup::idClicked, this,
            [this](int step) { data_.blurFilter().setBlurCount(kFocusSteps[std::size_t(step)]); });
    connect(tone_, &QButtonGroup::idClicked, this, &TfrmEffectEditor::setTone);
    // The colour is always remembered. It reaches the filter only while "指定色" is checked, so a
    // colour picked under another effect waits until that effect is chosen.
    connect(toneColor_, &ColorButton::colorChanged, this, [this](std::uint32_t color) {
        chosenColor_ = TColor(color);
        if (tone_->checkedId() == kChosenTone) data_.monotoneFilter().setRefColor(chosenColor_);
    });
    // Another picture brings its own filters: the controls follow the holder.
    listener_ = data_.notifier().addListener([this] {
        if (isVisible()) showValues();
    });
}

TfrmEffectEditor::~TfrmEffectEditor() { data_.notifier().removeListener(listener_); }

// Maps any stored count onto one of the seven buttons by range. Each value in kFocusSteps maps
// back to its own index: 10→0, 5→1, 1→2, 0→3, -1→4, -3→5, -6→6. Counts between steps fall into a
// range: 3 gives 1, -2 gives 5, -4 gives 6, and 7 gives 0.
int TfrmEffectEditor::focusStepOf(int blurCount) {
    if (blurCount < -3) return 6;
    if (blurCount <= -2) return 5;
    if (blurCount == -1) return 4;
    if (blurCount == 0) return 3;
    if (blurCount == 1) return 2;
    if (blurCount <= 5) return 1;
    return 0;
}

// This depends on the tone button checked before the call. With "指定色" checked, a chosen colour
// equal to kSepia still returns 3 rather than 2, so the user's choice does not jump to the preset.
int TfrmEffectEditor::toneOf(TColor refColor) const {
    // A white or sepia colour chosen with "指定色" stays the chosen colour.
    if (tone_->checkedId() == kChosenTone && refColor != kNoTone) return kChosenTone;
    if (refColor == kNoTone) return 0;
    if (refColor == kBlackAndWhite) return 1;
    if (refColor == kSepia) return 2;
    return kChosenTone;
}

void TfrmEffectEditor::showValues() {
    brightnessBox_->setValue(data_.lightFilter().brightness());
    contrastBox_->setValue(data_.lightFilter().contrast());
    // focusStepOf always returns 0 to 6, so a button with that id always exists.
    focus_->button(focusStepOf(data_.blurFilter().blurCount()))->setChecked(true);
    const TColor ref = data_.monotoneFilter().refColor();
    const int tone = toneOf(ref);
    // A preset tone leaves chosenColor_ unchanged: kStartColor at first, otherwise the last chosen
    // colour.
    if (tone == kChosenTone) chosenColor_ = ref;
    tone_->button(tone)->setChecked(true);
    toneColor_->setEnabled(tone == kChosenTone);
    {
        // The blocker stops any colorChanged raised by setColor from running the colour handler
        // and writing the filter back.
        const QSignalBlocker blocker(toneColor_);
        toneColor_->setColor(std::uint32_t(chosenColor_));
    }
    showPreview();
}

// index is a tone button id from 0 to 3. The colors array is in the same order, and only index 3
// uses the remembered colour.
void TfrmEffectEditor::setTone(int index) {
    toneColor_->setEnabled(index == kChosenTone);
    const TColor colors[] = {kNoTone, kBlackAndWhite, kSepia, chosenColor_};
    data_.monotoneFilter().setRefColor(colors[index]);
}

// The listener ignores changes while the page is hidden, so the page refreshes fully each time it
// is shown.
void TfrmEffectEditor::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    showValues();
}

// With no processed picture the preview stays plain white. Otherwise fitRectInside places the
// picture's pixel rectangle within the preview area, from 4,4 to 4 short of the far edges, and the
// holder draws it there with its filters applied.
void TfrmEffectEditor::showPreview() {
    QPixmap shown(kPreviewSize);
    shown.fill(Qt::white);
    if (const TGraphic* picture = data_.processedPicture()) {
        const QSize pixels = picture->size();
        const TRect fitted = fitRectInside({0, 0, pixels.width(), pixels.height()},
                                           {4, 4, kPreviewSize.width() - 4, kPreviewSize.height() - 4});
        QPainter painter(&shown);
        data_.draw(painter, fitted.toQRect());
    }
    preview_->setPixmap(shown);
}

}  // namespace poremi

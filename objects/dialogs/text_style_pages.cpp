/*
 * Builds the text style tabs "文字色", "変形", "影", "縁取り" and "位置" into a given tab widget and carries
 * them as one object for the text property dialog. load fills every control from a TLOText and
 * records the loaded spacing steps, preset row, shadow direction and outline box value. store
 * compares against those records, so a value the controls cannot show exactly stays as stored
 * unless the user changes it; store therefore relies on load having run first. Changes on the font
 * page and to the text fill redraw a sample through refreshSample. showRefusal lets the dialog
 * block OK while distortion is on without a pattern.
 */
#include "objects/dialogs/text_style_pages.h"

#include "base/user_interface.h"
#include "objects/dialogs/fill_color_panel.h"
#include "objects/dialogs/position_panel.h"
#include "objects/text_object.h"
#include "render/text/font_library.h"
#include "render/text/simple_text.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QPainter>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>
#include <cmath>

namespace poremi {

namespace {

// A fill the user left alone is not written, so that it stays exactly as stored.
template <class Store>
void storeChangedFill(const TfrmColorSpec& panel, Store store) {
    // isChanged is asked before reading, so an untouched panel calls no setter at all.
    if (!panel.isChanged()) return;
    TColorSpec fill;
    panel.read(fill);
    store(fill);
}

// The offered sizes in points; the size box is editable, so other sizes can be typed.
const int kFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 32, 36, 48, 72};
const char* const kSpacingSteps[] = {"もっと狭く", "狭く", "普通", "広く", "もっと広く"};
// Indexed by the step box's row: step 2, "普通", means 0, and e.g. "広く" gives 10 for both character
// and line spacing.
constexpr int kCharSpacings[] = {-4, -2, 0, 10, 20};
constexpr int kLineSpacings[] = {-20, -10, 0, 10, 20};
constexpr int kNormalStep = 2;
// Shadow directions in the order the presets count them down from 8.
const char* const kShadowDirections[] = {"右下", "下", "左下", "右", "左", "右上", "上", "左上"};
// Compared with a font face's character set to choose the Japanese sample lines.
constexpr int kJapaneseCharset = 128;
// One thumbnail in the pattern strip is 94 by 37 pixels, and the strip holds four per row.
constexpr int kCellWidth = 94;
constexpr int kCellHeight = 37;
constexpr int kStripColumns = 4;

// Finds the step whose value equals the stored one. A value between steps, e.g. character spacing
// 5, falls to step 2, and store then leaves it unwritten unless the step is changed.
int stepOf(const int (&values)[5], int value) {
    for (int k = 0; k < 5; ++k)
        if (values[k] == value) return k;
    return kNormalStep;
}


// Items follow kSpacingSteps, so the current index serves directly as an index into kCharSpacings
// and kLineSpacings.
QComboBox* stepBox(const QString& name) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    for (const char* step : kSpacingSteps) box->addItem(QString::fromUtf8(step));
    return box;
}

QCheckBox* checkBox(const char* caption, const char* name) {
    auto* box = new QCheckBox(QString::fromUtf8(caption));
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

}  // namespace

// Four fixed lines drawn with the chosen font and layout settings.
class TextSample : public QWidget {
public:
    // The minimum size leaves room for the four sample lines, which are drawn over a white
    // background.
    TextSample() {
        setObjectName(QStringLiteral("pbSample"));
        setMinimumSize(260, 150);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }
    TSimpleText& text() { return text_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Document units (0.1 mm) at the screen's usual 96 pixels per inch.
        const double scale = 96.0 / 254.0;
        // Example: 254 units, one inch, become 96 pixels, so a sample 260 pixels wide spans 687
        // units.
        painter.scale(scale, scale);
        // A margin of 20 units, 2 mm, on each side of the drawing rectangle.
        const int margin = 20;
        text_.draw(painter, TRect{margin, margin, int(width() / scale) - margin, int(height() / scale) - margin});
    }

private:
    TSimpleText text_;
};

// The thumbnail strip is read from TransformPattern.png beside the preset file. If it cannot be
// read, showPresets draws numbered cells instead.
TextStylePages::TextStylePages(QTabWidget* tabs, const QString& presetFile) : QObject(tabs), tabs_(tabs) {
    presets_.open(presetFile);
    strip_.load(QFileInfo(presetFile).dir().filePath(QStringLiteral("TransformPattern.png")));

    textFill_ = new TfrmColorSpec;
    textFill_->setObjectName(QStringLiteral("textFill"));
    tabs->addTab(textFill_, QStringLiteral("文字色"));
    fontPage_ = buildFontPage();
    tabs->addTab(fontPage_, QStringLiteral("変形"));
    tabs->addTab(buildShadowPage(), QStringLiteral("影"));
    tabs->addTab(buildOutlinePage(), QStringLiteral("縁取り"));
    position_ = new PositionPanel;
    position_->setObjectName(QStringLiteral("position"));
    tabs->addTab(position_, QStringLiteral("位置"));
    // Connected after the font page is built, since refreshSample draws into its sample.
    connect(textFill_, &TfrmColorSpec::changed, this, &TextStylePages::refreshSample);
}

TextStylePages::~TextStylePages() = default;

void TextStylePages::setPictureChoice(PictureChoice* choice) {
    // All three fill panels share the one choice.
    for (TfrmColorSpec* panel : {textFill_, shadowFill_, outlineFill_}) panel->setPictureChoice(choice);
}

QWidget* TextStylePages::buildFontPage() {
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);

    auto* fontGroup = new QGroupBox(QStringLiteral("書体"));
    auto* fontLayout = new QGridLayout(fontGroup);
    fontName_ = new QComboBox;
    fontName_->setObjectName(QStringLiteral("cmbFontName"));
    // Fonts are listed in the order FontLibrary gives; load appends a stored name that is not
    // among them.
    fontName_->addItems(FontLibrary::instance().usableFonts());
    fontSize_ = new QComboBox;
    fontSize_->setObjectName(QStringLiteral("cmbFontSize"));
    fontSize_->setEditable(true);
    for (const int size : kFontSizes) fontSize_->addItem(QString::number(size));
    fontLayout->addWidget(fontName_, 0, 0, 1, 2);
    fontLayout->addWidget(fontSize_, 0, 2);
    bold_ = checkBox("強調(&B)", "chkBold");
    italic_ = checkBox("斜体(&I)", "chkItalic");
    underline_ = checkBox("下線(&U)", "chkUnderline");
    strikeOut_ = checkBox("打消し線(&K)", "chkStrikeOut");
    fontLayout->addWidget(bold_, 1, 0);
    fontLayout->addWidget(italic_, 1, 1);
    fontLayout->addWidget(underline_, 2, 0);
    fontLayout->addWidget(strikeOut_, 2, 1);
    layout->addWidget(fontGroup, 0, 0);

    auto* layoutGroup = new QGroupBox(QStringLiteral("配置"));
    auto* form = new QGridLayout(layoutGroup);
    align_ = new QComboBox;
    align_->setObjectName(QStringLiteral("cmbAlign"));
    // The index is handed to the text as its alignment, so the order of these four items matters.
    for (const char* name : {"左寄せ", "ｾﾝﾀﾘﾝｸﾞ", "右寄せ", "均等配置"}) align_->addItem(QString::fromUtf8(name));
    charSpacing_ = stepBox(QStringLiteral("cmbCharSpacing"));
    lineSpacing_ = stepBox(QStringLiteral("cmbLineSpacing"));
    const struct {
        const char* caption;
        QComboBox* box;
    } rows[] = {{"文字配置(&A)", align_}, {"文字間(&C)", charSpacing_}, {"行間(&L)", lineSpacing_}};
    int row = 0;
    for (const auto& r : rows) {
        auto* label = new QLabel(QString::fromUtf8(r.caption));
        label->setBuddy(r.box);
        form->addWidget(label, row, 0);
        form->addWidget(r.box, row, 1);
        ++row;
    }
    vertical_ = checkBox("縦書き(&V)", "chkVertical");
    form->addWidget(vertical_, row, 0, 1, 2);
    layout->addWidget(layoutGroup, 1, 0);

    auto* conversionGroup = new QGroupBox(QStringLiteral("変換"));
    auto* conversions = new QVBoxLayout(conversionGroup);
    hanToZen_ = checkBox("半角を全角に変換(&Z)", "chkHanToZen");
    numToKnj_ = checkBox("全角数字を漢数字に変換(&N)", "chkNumToKnj");
    minusExc_ = checkBox("マイナス記号を除く(&M)", "chkMinusExc");
    conversions->addWidget(hanToZen_);
    conversions->addWidget(numToKnj_);
    conversions->addWidget(minusExc_);
    layout->addWidget(conversionGroup, 2, 0);

    auto* distortionGroup = new QGroupBox(QStringLiteral("文字変形(&T)"));
    auto* distortion = new QGridLayout(distortionGroup);
    distortionOn_ = new QRadioButton(QStringLiteral("す  る"));
    distortionOn_->setObjectName(QStringLiteral("rbDistortionOn"));
    distortionOff_ = new QRadioButton(QStringLiteral("しない"));
    distortionOff_->setObjectName(QStringLiteral("rbDistortionOff"));
    distortion->addWidget(distortionOn_, 0, 0);
    distortion->addWidget(distortionOff_, 0, 1);
    patterns_ = new QListWidget;
    patterns_->setObjectName(QStringLiteral("lstPatterns"));
    patterns_->setViewMode(QListView::IconMode);
    patterns_->setFlow(QListView::LeftToRight);
    patterns_->setWrapping(true);
    patterns_->setResizeMode(QListView::Adjust);
    patterns_->setIconSize(QSize(kCellWidth, kCellHeight));
    patterns_->setGridSize(QSize(kCellWidth + 6, kCellHeight + 6));
    // Sized to show at least two cells across and exactly two rows of cells, each cell with 6
    // pixels of spacing.
    patterns_->setMinimumWidth(2 * (kCellWidth + 6) + 24);
    patterns_->setFixedHeight(2 * (kCellHeight + 6) + 8);
    patterns_->setMovement(QListView::Static);
    distortion->addWidget(patterns_, 1, 0, 1, 3);
    ratioLabel_ = new QLabel(QStringLiteral("変形量(&D)"));
    ratio_ = new QSlider(Qt::Horizontal);
    ratio_->setObjectName(QStringLiteral("tbRatio"));
    ratio_->setRange(0, 100);
    ratioLabel_->setBuddy(ratio_);
    distortion->addWidget(ratioLabel_, 2, 0);
    distortion->addWidget(ratio_, 2, 1, 1, 2);
    // The distortion group spans the two upper rows of the right column.
    layout->addWidget(distortionGroup, 0, 1, 2, 1);
    // Called once patterns_ and its grid are set up, since it fills that list.
    showPresets();

    sample_ = new TextSample;
    layout->addWidget(sample_, 2, 1);
    layout->setColumnStretch(1, 1);

    // Connected only after sample_ exists; items added to the combo boxes before then change their
    // index without calling refreshSample.
    for (QComboBox* box : {fontName_, align_, charSpacing_, lineSpacing_})
        connect(box, &QComboBox::currentIndexChanged, this, &TextStylePages::refreshSample);
    connect(fontSize_, &QComboBox::currentTextChanged, this, &TextStylePages::refreshSample);
    for (QCheckBox* box : {bold_, italic_, underline_, strikeOut_, vertical_, hanToZen_, numToKnj_, minusExc_})
        connect(box, &QCheckBox::toggled, this, &TextStylePages::refreshSample);
    connect(distortionOn_, &QRadioButton::toggled, this, &TextStylePages::showDistortionControls);
    // Picking a preset replaces an own distortion, so from then on the ratio depends on the chosen
    // row alone.
    connect(patterns_, &QListWidget::currentRowChanged, this, [this] {
        ownDistortion_ = false;
        showDistortionControls();
    });
    return page;
}

QWidget* TextStylePages::buildShadowPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    shadowOn_ = new QRadioButton(QStringLiteral("影を付ける(&O)"));
    shadowOn_->setObjectName(QStringLiteral("rbShadowOn"));
    shadowOff_ = new QRadioButton(QStringLiteral("付けない(&F)"));
    shadowOff_->setObjectName(QStringLiteral("rbShadowOff"));
    row->addWidget(shadowOn_);
    row->addWidget(shadowOff_);
    row->addStretch();
    layout->addLayout(row);
    auto* directions = new QGroupBox(QStringLiteral("影の位置(&P)"));
    auto* grid = new QGridLayout(directions);
    shadowDirection_ = new QButtonGroup(this);
    // Placed as they point: the top-left direction in the top-left cell.
    const QPoint cells[] = {{2, 2}, {1, 2}, {0, 2}, {2, 1}, {0, 1}, {2, 0}, {1, 0}, {0, 0}};
    // Cells are (column, row); e.g. index 0, "右下", sits at column 2, row 2.
    for (int k = 0; k < 8; ++k) {
        auto* button = new QRadioButton(QString::fromUtf8(kShadowDirections[k]));
        button->setObjectName(QStringLiteral("rbShadow%1").arg(k));
        // The button id is the index into kShadowDirections, and the stored shadow value is 8
        // minus it.
        shadowDirection_->addButton(button, k);
        grid->addWidget(button, cells[k].y(), cells[k].x());
    }
    layout->addWidget(directions);
    shadowFill_ = new TfrmColorSpec;
    shadowFill_->setObjectName(QStringLiteral("shadowFill"));
    layout->addWidget(shadowFill_, 1);
    shadowDirections_ = directions;
    connect(shadowOn_, &QRadioButton::toggled, this, &TextStylePages::showShadowControls);
    // Picking a direction switches the shadow on.
    connect(shadowDirection_, &QButtonGroup::idClicked, this, [this] { shadowOn_->setChecked(true); });
    // A shadow switched on without a direction falls to the lower right.
    connect(shadowOn_, &QRadioButton::clicked, this, [this] {
        // Only when the loaded text had no shadow. A loaded shadow whose value matched no
        // direction gets no default, and store keeps its stored value because it writes only a
        // checked direction.
        if (shadowDirection_->checkedId() < 0 && !loadedShadowOn_) shadowDirection_->button(0)->setChecked(true);
    });
    return page;
}

QWidget* TextStylePages::buildOutlinePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    outlineOn_ = new QRadioButton(QStringLiteral("縁取りを付ける(&O)"));
    outlineOn_->setObjectName(QStringLiteral("rbOutlineOn"));
    outlineOff_ = new QRadioButton(QStringLiteral("付けない(&F)"));
    outlineOff_->setObjectName(QStringLiteral("rbOutlineOff"));
    row->addWidget(outlineOn_);
    row->addWidget(outlineOff_);
    row->addStretch();
    layout->addLayout(row);
    auto* widthRow = new QHBoxLayout;
    auto* widthLabel = new QLabel(QStringLiteral("縁取りの太さ(&T)"));
    outlineWidth_ = new QDoubleSpinBox;
    outlineWidth_->setObjectName(QStringLiteral("seOutlineWidth"));
    outlineWidth_->setDecimals(1);
    // Widths run from 0.1 to 99.9 mm, and store converts the box back only when its value changed.
    outlineWidth_->setRange(0.1, 99.9);
    outlineWidth_->setSingleStep(0.1);
    widthLabel->setBuddy(outlineWidth_);
    widthRow->addWidget(widthLabel);
    widthRow->addWidget(outlineWidth_);
    widthRow->addWidget(new QLabel(QStringLiteral("mm")));
    widthRow->addStretch();
    layout->addLayout(widthRow);
    outlineFill_ = new TfrmColorSpec;
    outlineFill_->setObjectName(QStringLiteral("outlineFill"));
    layout->addWidget(outlineFill_, 1);
    connect(outlineOn_, &QRadioButton::toggled, this, &TextStylePages::showOutlineControls);
    return page;
}

void TextStylePages::showPresets() {
    patterns_->clear();
    for (int n = 0; n < presets_.count(); ++n) {
        // Presets are cut from the strip row by row; e.g. preset 5 is column 1, row 1, the cell at
        // (94, 37).
        const QRect cell((n % kStripColumns) * kCellWidth, (n / kStripColumns) * kCellHeight, kCellWidth, kCellHeight);
        QPixmap thumbnail(kCellWidth, kCellHeight);
        // A cell reaching past the strip, or a strip that failed to load, takes the numbered cell
        // instead, numbered from 1.
        if (strip_.rect().contains(cell)) {
            thumbnail = QPixmap::fromImage(strip_.copy(cell));
        } else {
            // Without the thumbnail strip the presets are offered by number.
            thumbnail.fill(Qt::white);
            QPainter painter(&thumbnail);
            painter.drawRect(thumbnail.rect().adjusted(0, 0, -1, -1));
            painter.drawText(thumbnail.rect(), Qt::AlignCenter, QString::number(n + 1));
        }
        patterns_->addItem(new QListWidgetItem(QIcon(thumbnail), QString()));
    }
}

void TextStylePages::showDistortionControls() {
    const bool on = distortionOn_->isChecked();
    patterns_->setEnabled(on);
    // The ratio matters only with a pattern: either a chosen preset or a loaded distortion that
    // matches none.
    const bool chosen = on && (patterns_->currentRow() >= 0 || ownDistortion_);
    ratioLabel_->setVisible(chosen);
    ratio_->setVisible(chosen);
}

void TextStylePages::showShadowControls() {
    shadowDirections_->setEnabled(shadowOn_->isChecked());
    shadowFill_->setEnabled(shadowOn_->isChecked());
}

void TextStylePages::showOutlineControls() {
    outlineWidth_->setEnabled(outlineOn_->isChecked());
    outlineFill_->setEnabled(outlineOn_->isChecked());
}

void TextStylePages::refreshSample() {
    TSimpleText& text = sample_->text();
    text.beginUpdate();
    TPointBasedFont font = text.font();
    font.setName(fontName_->currentText());
    bool isNumber = false;
    const int size = fontSize_->currentText().trimmed().toInt(&isNumber);
    // An unreadable or out-of-range size such as "abc" or 0 draws the sample at 24 points; store
    // instead keeps the stored size.
    font.setSize(isNumber && size > 0 && size <= 999 ? size : 24);
    font.setStyle(std::uint8_t((bold_->isChecked() ? fsBold : 0) | (italic_->isChecked() ? fsItalic : 0) |
                               (underline_->isChecked() ? fsUnderline : 0) |
                               (strikeOut_->isChecked() ? fsStrikeOut : 0)));
    const auto face = FontLibrary::instance().face(font.name(), font.bold(), font.italic());
    // If no face is found, the Japanese lines are shown.
    const bool japanese = face ? face->source().charset == kJapaneseCharset : true;
    text.setText(japanese ? QStringList{QStringLiteral("あいうえおアイウエオ"), QStringLiteral("漢字とかなの見本"),
                                        QStringLiteral("ABCabc 123"), QStringLiteral("ｱｲｳｴｵ ｶﾞｷﾞｸﾞ")}
                          : QStringList{QStringLiteral("ABCDEFG"), QStringLiteral("abcdefg"),
                                        QStringLiteral("0123456789"), QStringLiteral("!?&%$#@")});
    text.setFont(font);
    text.setAlign(align_->currentIndex());
    text.setVertical(vertical_->isChecked());
    text.setCharSpacing(kCharSpacings[charSpacing_->currentIndex()]);
    text.setLineSpacing(kLineSpacings[lineSpacing_->currentIndex()]);
    text.setHanToZen(hanToZen_->isChecked());
    text.setNumToKnj(numToKnj_->isChecked());
    text.setMinusExc(minusExc_->isChecked());
    const TColorSpec& fill = textFill_->fill();
    // Only a solid fill colours the sample, using the low 24 bits of its colour; other fills draw
    // with 0.
    text.setTextColor(fill.kind() == TColorSpecKind::cskSolid ? std::uint32_t(fill.color()) & 0xFFFFFF : 0);
    text.endUpdate();
    sample_->update();
}

void TextStylePages::load(const TLOText& text) {
    textFill_->load(text.textColor());
    const TPointBasedFont& font = text.font();
    // A stored font that is not among the usable fonts is added, so it can still be shown and
    // kept.
    if (fontName_->findText(font.name()) < 0) fontName_->addItem(font.name());
    fontName_->setCurrentText(font.name());
    fontSize_->setCurrentText(QString::number(font.size()));
    bold_->setChecked(font.bold());
    italic_->setChecked(font.italic());
    underline_->setChecked(font.underline());
    strikeOut_->setChecked(font.strikeOut());
    align_->setCurrentIndex(text.align());
    // The loaded steps are kept so that store writes a spacing only when its step was changed.
    loadedCharSpacing_ = stepOf(kCharSpacings, text.charSpacing());
    loadedLineSpacing_ = stepOf(kLineSpacings, text.lineSpacing());
    charSpacing_->setCurrentIndex(loadedCharSpacing_);
    lineSpacing_->setCurrentIndex(loadedLineSpacing_);
    vertical_->setChecked(text.vertical());
    hanToZen_->setChecked(text.hanToZen());
    numToKnj_->setChecked(text.numToKnj());
    minusExc_->setChecked(text.minusExc());

    const bool distorted = !text.coonsDistortion().isIdentity();
    // An identity distortion counts as none. Otherwise this is the matching preset row, or -1 if
    // no preset matches.
    loadedPreset_ = distorted ? presets_.findPreset(text.coonsDistortion()) : -1;
    {
        // Blocked so the row change does not run the handler that clears ownDistortion_.
        const QSignalBlocker blocker(patterns_);
        patterns_->setCurrentRow(loadedPreset_);
    }
    ownDistortion_ = distorted && loadedPreset_ < 0;
    (distorted ? distortionOn_ : distortionOff_)->setChecked(true);
    ratio_->setValue(text.distortionRatio());
    // Called directly because checking a radio button that is already checked emits no toggled
    // signal; the same holds for the shadow and outline calls below.
    showDistortionControls();

    const int shadow = text.shadow();
    loadedShadowOn_ = shadow != 0;
    // Shadow values 1 to 8 map to button ids 7 to 0; e.g. 3 gives id 5, "右上". Any other value,
    // including 0, leaves no direction.
    loadedShadowDirection_ = shadow >= 1 && shadow <= 8 ? 8 - shadow : -1;
    (loadedShadowOn_ ? shadowOn_ : shadowOff_)->setChecked(true);
    showShadowControls();
    if (loadedShadowDirection_ >= 0) shadowDirection_->button(loadedShadowDirection_)->setChecked(true);
    shadowFill_->load(text.shadowColor());

    (text.outline() ? outlineOn_ : outlineOff_)->setChecked(true);
    showOutlineControls();
    loadedOutlineWidth_ = text.outlineWidth();
    outlineWidth_->setValue(loadedOutlineWidth_ / 10.0);
    // The box's own value is recorded after its one-decimal rounding and clamping; e.g. a stored 0
    // shows as 0.1, and an untouched box then writes nothing back.
    loadedOutlineBox_ = outlineWidth_->value();
    outlineFill_->load(text.outlineColor());

    // Locked is the inverse of movable.
    ObjectPosition position{text.angle(), !text.movable(), text.dontPrint(), text.left(), text.top(), text.width(),
                            text.height(), true, text.autoSize()};
    position_->load(position);
    // Drawn once at the end, after every control holds the loaded values.
    refreshSample();
}

void TextStylePages::store(TLOText& text) const {
    const ObjectPosition position = position_->read();
    // The page's rectangle, built from left and top plus width and height.
    const TRect placed{position.left, position.top, position.left + position.width, position.top + position.height};
    text.setAngle(position.angle);
    text.setMovable(!position.locked);
    text.setDontPrint(position.dontPrint);
    if (position.autoSize) {
        // The size follows the text; only the place is taken.
        const TRect& old = text.rect();
        // Example: placed at (50, 60) with an old rectangle from 10,10 to 110,40, the result runs
        // from 50,60 to 150,90.
        text.setRect(TRect{placed.left, placed.top, placed.left + old.right - old.left, placed.top + old.bottom - old.top});
    } else {
        text.setAutoSize(false);
        text.setRect(placed);
    }
    // Switching the direction turns the rectangle as the page asked for it.
    text.setVertical(vertical_->isChecked());

    TPointBasedFont font = text.font();
    const QString name = fontName_->currentText().trimmed();
    // An empty name, or a size outside 1 to 999, keeps the font's stored value.
    if (!name.isEmpty()) font.setName(name);
    bool isNumber = false;
    const int size = fontSize_->currentText().trimmed().toInt(&isNumber);
    if (isNumber && size > 0 && size <= 999) font.setSize(size);
    font.setStyle(std::uint8_t((bold_->isChecked() ? fsBold : 0) | (italic_->isChecked() ? fsItalic : 0) |
                               (underline_->isChecked() ? fsUnderline : 0) |
                               (strikeOut_->isChecked() ? fsStrikeOut : 0)));
    // A new face brings its character set; a kept face keeps the stored one.
    if (font.name() != text.font().name())
        if (const auto face = FontLibrary::instance().face(font.name(), font.bold(), font.italic()))
            font.setCharset(std::uint8_t(face->source().charset));
    text.setFont(font);
    text.setAlign(align_->currentIndex());
    // A stored spacing the steps cannot show survives a dialog that left it alone.
    if (charSpacing_->currentIndex() != loadedCharSpacing_)
        text.setCharSpacing(kCharSpacings[charSpacing_->currentIndex()]);
    if (lineSpacing_->currentIndex() != loadedLineSpacing_)
        text.setLineSpacing(kLineSpacings[lineSpacing_->currentIndex()]);
    text.setHanToZen(hanToZen_->isChecked());
    text.setNumToKnj(numToKnj_->isChecked());
    text.setMinusExc(minusExc_->isChecked());

    storeChangedFill(*textFill_, [&](const TColorSpec& fill) { text.setTextColor(fill); });
    // With distortion off, a copy of the stored distortion is cleared and written back.
    if (!distortionOn_->isChecked()) {
        TCoonsDistortion none = text.coonsDistortion();
        none.clear();
        text.setCoonsDistortion(none);
    } else if (!ownDistortion_ && patterns_->currentRow() >= 0 && patterns_->currentRow() != loadedPreset_) {
        // A preset is written only when a row other than the loaded one is picked. An own
        // distortion, or the loaded preset, stays as stored.
        TCoonsDistortion chosen;
        presets_.loadPreset(patterns_->currentRow(), chosen);
        text.setCoonsDistortion(chosen);
    }
    // The ratio is written whatever the distortion state.
    text.setDistortionRatio(ratio_->value());

    if (!shadowOn_->isChecked()) {
        text.setShadow(0);
    } else if (shadowDirection_->checkedId() >= 0 &&
               (shadowDirection_->checkedId() != loadedShadowDirection_ || !loadedShadowOn_)) {
        // A direction is written when it changed or when the shadow was off before; e.g. id 3,
        // "右", stores 5. With no direction checked, the stored value stays.
        text.setShadow(8 - shadowDirection_->checkedId());
    }
    storeChangedFill(*shadowFill_, [&](const TColorSpec& fill) { text.setShadowColor(fill); });

    text.setOutline(outlineOn_->isChecked());
    // Compared with the box value recorded at load, so a width the box rounded is not rewritten
    // unless it was edited.
    if (outlineWidth_->value() != loadedOutlineBox_) text.setOutlineWidth(millimetresToUnits(outlineWidth_->value()));
    storeChangedFill(*outlineFill_, [&](const TColorSpec& fill) { text.setOutlineColor(fill); });
    // Last, so that the rectangle fits the text as it now is.
    text.setAutoSize(position.autoSize);
}

bool TextStylePages::showRefusal(QTabWidget& tabs) const {
    // Refuses only when distortion is switched on with no preset row and no own distortion. In
    // that case the font page is brought up with a message.
    if (!distortionOn_->isChecked() || patterns_->currentRow() >= 0 || ownDistortion_) return false;
    tabs.setCurrentWidget(fontPage_);
    userInterface().showMessage(QStringLiteral("変形パターンが指定されていません"));
    return true;
}

}  // namespace poremi

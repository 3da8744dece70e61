/*
 * Builds the album screen's four small dialogs and ties their controls to the shared
 * AlbumScreenMemory through signal connections, so each choice is stored the moment it changes,
 * even when the dialog is then cancelled. The add dialog maps its radio-button ids straight onto
 * AlbumAddPosition values. The delete dialog asks once more before accepting "all". The search
 * dialog converts the typed text with AlbumScreenModel::searchKeyOf and hands it, with its
 * progress bar, to a function the caller supplies. The selection dialog packs its check boxes into
 * a bit mask and rebuilds its preview from memory through lines().
 */
#include "music/albumscreen/album_dialogs.h"

#include "base/user_interface.h"
#include "music/album_conversion.h"
#include "widgets/dialog_buttons.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace poremi {

TfrmAddAlbum::TfrmAddAlbum(AlbumScreenMemory& memory, QWidget* parent)
    : QDialog(parent), positions_(new QButtonGroup(this)), copy_(new QCheckBox(QStringLiteral("現在の内容をコピーする"))) {
    setWindowTitle(QStringLiteral("アルバムの追加"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("アルバムの追加方法を選択してください")));
    // Each button's id is its caption's index (0 last, 1 current position, 2 first), and the
    // conversion AlbumAddPosition(id) below depends on this order being the enum's order.
    const QStringList captions{QStringLiteral("最後尾に追加"), QStringLiteral("現在の位置に追加"), QStringLiteral("先頭に追加")};
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions[i]);
        positions_->addButton(button, i);
        layout->addWidget(button);
    }
    positions_->button(int(memory.addPosition))->setChecked(true);
    copy_->setChecked(memory.copyWhenAdding);
    layout->addWidget(copy_);
    layout->addWidget(makeDialogButtons(*this));
    // The lambdas hold memory by reference, so the memory must outlive the dialog.
    connect(positions_, &QButtonGroup::idClicked, this, [&memory](int id) { memory.addPosition = AlbumAddPosition(id); });
    connect(copy_, &QCheckBox::toggled, this, [&memory](bool on) { memory.copyWhenAdding = on; });
}

TfrmDeleteAlbum::TfrmDeleteAlbum(QWidget* parent)
    : QDialog(parent),
      current_(new QRadioButton(QStringLiteral("現在のアルバム"))),
      all_(new QRadioButton(QStringLiteral("すべてのアルバムを削除"))) {
    setWindowTitle(QStringLiteral("アルバムの削除"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("アルバムの削除方法を選択してください")));
    layout->addWidget(current_);
    layout->addWidget(all_);
    // The delete scope is not remembered: every opening starts on the current album.
    current_->setChecked(true);
    layout->addWidget(makeDialogButtons(*this));
}

bool TfrmDeleteAlbum::allAlbums() const { return all_->isChecked(); }

void TfrmDeleteAlbum::accept() {
    // Anything but Yes returns without QDialog::accept, so the user can switch to the current
    // album or cancel.
    if (allAlbums() &&
        userInterface().messageBox(userInterface().applicationName(), QStringLiteral("すべてのアルバムを削除します。よろしいですか？"),
                                   {MessageButton::Yes, MessageButton::No}, 1, 1) != mrYes)
        return;
    QDialog::accept();
}

TfrmSearchAlbum::TfrmSearchAlbum(AlbumScreenMemory& memory, const QStringList& history, Search search, QWidget* parent)
    : QDialog(parent),
      memory_(memory),
      searchFn_(std::move(search)),
      text_(new QComboBox),
      vague_(new QRadioButton(QStringLiteral("あいまい検索(&F)"))),
      strict_(new QRadioButton(QStringLiteral("厳密に検索(&R)"))),
      search_(new QPushButton(QStringLiteral("検索"))),
      progress_(new QProgressBar) {
    setWindowTitle(QStringLiteral("キーワードの検索"));
    text_->setEditable(true);
    text_->addItems(history);
    // Index -1 leaves the edit text empty when there is no history, so the search button starts
    // disabled; otherwise the first history entry is preselected.
    text_->setCurrentIndex(history.isEmpty() ? -1 : 0);
    text_->setMinimumWidth(280);
    (memory.strictSearch ? strict_ : vague_)->setChecked(true);
    progress_->setVisible(false);
    progress_->setTextVisible(false);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("キーワード:")), 0, 0);
    layout->addWidget(text_, 0, 1, 1, 2);
    layout->addWidget(vague_, 1, 1);
    layout->addWidget(strict_, 1, 2);
    layout->addWidget(progress_, 2, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"));
    buttons->addStretch();
    buttons->addWidget(search_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 3, 0, 1, 3);
    search_->setDefault(true);
    // Run once now and again on every edit, so an empty key can never be searched from the button.
    const auto enable = [this] { search_->setEnabled(!text_->currentText().isEmpty()); };
    enable();
    connect(text_, &QComboBox::editTextChanged, this, enable);
    // The two radio buttons share a parent and are mutually exclusive, so strict_'s toggled signal
    // fires on both kinds of change, and this one connection keeps strictSearch in step.
    connect(strict_, &QRadioButton::toggled, this, [this](bool on) { memory_.strictSearch = on; });
    connect(search_, &QPushButton::clicked, this, &TfrmSearchAlbum::runSearch);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSearchAlbum::runSearch() {
    const QString text = text_->currentText();
    if (text.isEmpty()) return;
    // The history is told before searching, so a key that finds nothing still enters it.
    if (addHistory) addHistory(text);
    progress_->setVisible(true);
    // The call is synchronous; searchFn_ sets the bar's range and value. When the key is found,
    // the dialog closes with OK; otherwise it stays open for another key after the message.
    const bool found = searchFn_(AlbumScreenModel::searchKeyOf(text, memory_.strictSearch), *progress_);
    progress_->setVisible(false);
    if (found) {
        accept();
        return;
    }
    userInterface().showMessage(QStringLiteral("%1は見つかりませんでした").arg(text));
}

// For example, "スペース" gives " ", "タブ" gives a TAB, and "-", any typed text or an empty text are
// returned unchanged.
QString albumLineSeparator(const QString& text) {
    if (text == QStringLiteral("スペース")) return QStringLiteral(" ");
    if (text == QStringLiteral("タブ")) return QStringLiteral("\t");
    return text;
}

TfrmSelectAlbumInfo::TfrmSelectAlbumInfo(const TAlbumInfo& album, AlbumScreenMemory& memory, QWidget* parent)
    : QDialog(parent), memory_(memory), orders_(new QButtonGroup(this)), separator_(new QComboBox), preview_(new QPlainTextEdit) {
    // The dialog works on its own copy, so the preview does not follow later changes to the
    // caller's album.
    album_.assign(album);
    setWindowTitle(QStringLiteral("アルバム情報の選択"));
    auto* layout = new QGridLayout(this);

    auto* albumGroup = new QGroupBox(QStringLiteral("アルバム"));
    auto* albumLayout = new QVBoxLayout(albumGroup);
    auto* trackGroup = new QGroupBox(QStringLiteral("トラック"));
    auto* trackLayout = new QVBoxLayout(trackGroup);
    // A bit's index is its caption's index: bits 0–1 are the album title and artist, and bits 2–6
    // are track No., title, artist, time and album. For example, lineItems 13 (bits 0, 2 and 3)
    // checks the album title, No. and the track title.
    const QStringList captions{QStringLiteral("タイトル"), QStringLiteral("アーティスト"), QStringLiteral("No."), QStringLiteral("タイトル"),
                               QStringLiteral("アーティスト"), QStringLiteral("時間"), QStringLiteral("アルバム")};
    for (int bit = 0; bit < captions.size(); ++bit) {
        auto* box = new QCheckBox(captions[bit]);
        box->setChecked(memory.lineItems & (1u << bit));
        (bit < 2 ? albumLayout : trackLayout)->addWidget(box);
        items_.append(box);
        connect(box, &QCheckBox::toggled, this, &TfrmSelectAlbumInfo::remember);
    }
    albumLayout->addStretch();

    auto* orderGroup = new QGroupBox(QStringLiteral("並び順"));
    auto* orderLayout = new QVBoxLayout(orderGroup);
    const QStringList orders{QStringLiteral("No.－タイトル－時間－アーティスト－アルバム"), QStringLiteral("No.－時間－タイトル－アーティスト－アルバム"),
                             QStringLiteral("No.－タイトル－アーティスト－時間－アルバム"), QStringLiteral("No.－アーティスト－タイトル－時間－アルバム"),
                             QStringLiteral("No.－時間－タイトル－アーティスト－アルバム"), QStringLiteral("No.－時間－アーティスト－タイトル－アルバム")};
    for (int row = 0; row < orders.size(); ++row) {
        auto* button = new QRadioButton(orders[row]);
        orders_->addButton(button, row);
        orderLayout->addWidget(button);
    }
    // The clamp keeps a stored order outside 0–5 from looking up a missing button; for example, 9
    // selects row 5.
    orders_->button(std::clamp(memory.lineOrder, 0, 5))->setChecked(true);
    // idToggled fires for the button turned off and again for the one turned on; filtering on on
    // stores the change once.
    connect(orders_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) remember();
    });

    auto* separatorRow = new QHBoxLayout;
    separatorRow->addWidget(new QLabel(QStringLiteral("区切り文字:")));
    separator_->setEditable(true);
    separator_->addItems({QStringLiteral("スペース"), QStringLiteral("タブ"), QStringLiteral("-"), QStringLiteral("・"), QStringLiteral("_"),
                          QStringLiteral("/"), QStringLiteral("～")});
    // This is set before the connection below, so the initial text does not run remember; the
    // single call at the end does.
    separator_->setEditText(memory.lineSeparator);
    separatorRow->addWidget(separator_, 1);
    connect(separator_, &QComboBox::editTextChanged, this, &TfrmSelectAlbumInfo::remember);

    preview_->setReadOnly(true);
    preview_->setLineWrapMode(QPlainTextEdit::NoWrap);
    preview_->setMinimumSize(420, 160);

    layout->addWidget(albumGroup, 0, 0);
    layout->addWidget(trackGroup, 1, 0);
    layout->addWidget(orderGroup, 0, 1, 2, 1);
    layout->addLayout(separatorRow, 2, 0, 1, 2);
    layout->addWidget(preview_, 3, 0, 1, 2);
    layout->addWidget(makeDialogButtons(*this), 4, 0, 1, 2);
    // Stores the state the controls now show and fills the preview; it must come after every
    // control exists, because it reads all of them.
    remember();
}

// Reads memory, not the controls, so the result reflects the last remember().
QStringList TfrmSelectAlbumInfo::lines() const {
    TASOptRec options;
    options.items = memory_.lineItems;
    options.order = memory_.lineOrder;
    options.separator = albumLineSeparator(memory_.lineSeparator);
    return AlbumToTextLines(album_, options);
}

void TfrmSelectAlbumInfo::remember() {
    // The seven boxes use bits 0–6, which fit in eight bits.
    std::uint8_t bits = 0;
    for (int bit = 0; bit < items_.size(); ++bit)
        if (items_[bit]->isChecked()) bits |= std::uint8_t(1u << bit);
    memory_.lineItems = bits;
    // checkedId is -1 when no button is checked; that case is stored as order 0.
    memory_.lineOrder = std::max(orders_->checkedId(), 0);
    memory_.lineSeparator = separator_->currentText();
    preview_->setPlainText(lines().join(u'\n'));
}

}  // namespace poremi

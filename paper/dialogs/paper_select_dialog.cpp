/*
 * Implements the paper selection dialog over a shared paper database. rows_ holds one row per
 * paper with its genre, maker and group. The genre list, the maker and group combos and the search
 * text filter those rows in refill, which fills the tree and records in listed_ which row each
 * line shows. The current line drives the preview, the orientation written into the database
 * paper, and the buttons. The dialog can preselect a document's paper, adopting one the database
 * lacks, and OK asks about designs a change of paper would move or lose before storing the choice.
 */
#include "paper/dialogs/paper_select_dialog.h"

#include "base/format.h"
#include "base/text_codec.h"
#include "base/user_interface.h"
#include "core/settings.h"
#include "document/model/label_data.h"
#include "paper/database/papers.h"
#include "paper/dialogs/paper_editor.h"
#include "paper/dialogs/paper_maintenance_menu.h"
#include "paper/dialogs/paper_preview.h"
#include "paper/paper_info.h"
#include "paper/selection/user_paper.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace poremi {
namespace {

const QString kAllMakers = QStringLiteral("すべてのメーカー");
const QString kAllGroups = QStringLiteral("すべての用途");
// %s is replaced by the paper name through format.
const QString kDeleteQuestion = QStringLiteral("「%s」を削除します。よろしいですか？");

// Genres 0 and 1 have no icon; the others show the picture of their resource.
QIcon genreIcon(int genre) {
    if (genre < kGenreDisc) return {};
    return QIcon(QStringLiteral(":/poremi/paper/genre%1.svg").arg(genre));
}

// Matrix papers show columns by rows, so 3 by 4 faces read "3x4"; any other paper shows its face
// count.
QString faceCountText(const TPaperInfo& paper) {
    if (const auto* matrix = dynamic_cast<const TMatrixPaperInfo*>(&paper))
        return format(QStringLiteral("%dx%d"), {matrix->faceCountX(), matrix->faceCountY()});
    return QString::number(paper.getFaceCount());
}

// Rebuilt with signals blocked so no refill runs per item. The earlier text is chosen again, or
// index 0, the "all" entry, when that text is gone. With no entries the combo is left empty and
// disabled.
void fillCombo(QComboBox& combo, const QString& every, const QStringList& entries) {
    const QString before = combo.currentText();
    const QSignalBlocker quiet(&combo);
    combo.clear();
    if (entries.isEmpty()) {
        combo.setEnabled(false);
        return;
    }
    combo.setEnabled(true);
    combo.addItem(every);
    combo.addItems(entries);
    combo.setCurrentIndex(std::max(0, combo.findText(before)));
}

}  // namespace

TfrmPaperSelect::TfrmPaperSelect(TPapersV2& papers, PaperDialogSetup setup, QWidget* parent)
    : QDialog(parent), papers_(papers), setup_(std::move(setup)), rows_(papers), oldNames_(papers) {
    setObjectName(QStringLiteral("frmPaperSelect"));
    setWindowTitle(QStringLiteral("用紙の選択"));
    QStringList keys;
    // The search keys come from the database's global info; rows_ and oldNames_ are both built
    // from the database.
    papers_.readGlobalInfo(QStringLiteral("SearchExtKeyInfo"), keys);
    search_ = PaperSearch(keys);
    recent_.setRegistryKey(QStringLiteral("$(UsedPaperHistory)"));
    // Recent and search histories persist under their registry keys; the recent list holds at most
    // kRecentLimit names.
    recent_.setLimit(kRecentLimit);
    searchHistory_.setRegistryKey(QStringLiteral("$(FindPaperHistory)"));
    buildControls();
    fillGenres();
    // Tracks focus application-wide, so Enter searches while the search combo has focus and
    // accepts otherwise. The connection is kept so the destructor can drop it.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { searchFocusChanged(now); });
    // The dialog opens on the search genre, which lists the papers of every genre.
    selectGenre(kGenreSearch);
}

TfrmPaperSelect::~TfrmPaperSelect() {
    // Focus moves while the children go.
    disconnect(focusWatch_);
}

void TfrmPaperSelect::buildControls() {
    auto* columns = new QHBoxLayout;
    genres_ = new QListWidget(this);
    genres_->setObjectName(QStringLiteral("lstGenre"));
    genres_->setIconSize(QSize(24, 24));
    genres_->setMaximumWidth(170);
    genres_->setStyleSheet(QStringLiteral("QListWidget::item:selected { background: navy; color: white; }"));
    connect(genres_, &QListWidget::currentRowChanged, this, [this] { genreChanged(); });
    columns->addWidget(genres_);

    auto* middle = new QVBoxLayout;
    auto* filters = new QHBoxLayout;
    makers_ = new QComboBox(this);
    makers_->setObjectName(QStringLiteral("cmbMaker"));
    makers_->setToolTip(QStringLiteral("CD-Rメディアメーカーも用紙メーカーに含みます"));
    groups_ = new QComboBox(this);
    groups_->setObjectName(QStringLiteral("cmbGroup"));
    groups_->setToolTip(QStringLiteral("ラベルの用途やダイレクトプリントに使うプリンタを選んで下さい"));
    for (QComboBox* combo : {makers_, groups_}) {
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(8);
        // A filter change refills the list and moves to its first line.
        connect(combo, &QComboBox::currentIndexChanged, this, [this] {
            refill();
            selectFirstRow();
        });
        filters->addWidget(combo, 1);
    }
    middle->addLayout(filters);

    searchBox_ = new QWidget(this);
    auto* searchRow = new QHBoxLayout(searchBox_);
    searchRow->setContentsMargins(0, 0, 0, 0);
    searchRow->addWidget(new QLabel(QStringLiteral("用紙名の検索"), searchBox_));
    searchText_ = new QComboBox(searchBox_);
    searchText_->setObjectName(QStringLiteral("cmbSearch"));
    searchText_->setEditable(true);
    searchText_->setInsertPolicy(QComboBox::NoInsert);
    searchRow->addWidget(searchText_, 1);
    searchButton_ = new QPushButton(QStringLiteral("検索"), searchBox_);
    searchButton_->setObjectName(QStringLiteral("btnSearch"));
    // Buttons are not auto-default, so Enter reaches only the button made default by
    // searchFocusChanged.
    searchButton_->setAutoDefault(false);
    connect(searchButton_, &QPushButton::clicked, this, [this] { search(searchText_->currentText()); });
    searchRow->addWidget(searchButton_);
    middle->addWidget(searchBox_);

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("lvPaper"));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setHeaderLabels({QStringLiteral("用紙名"), QStringLiteral("面数"), QStringLiteral("用紙サイズ"),
                            QStringLiteral("用途"), QStringLiteral("メーカー名")});
    list_->header()->setSectionsClickable(true);
    list_->header()->setStretchLastSection(false);
    // Sorting is done by sortByColumn, not by the tree itself.
    connect(list_->header(), &QHeaderView::sectionClicked, this, [this](int column) { sortByColumn(column); });
    connect(list_, &QTreeWidget::currentItemChanged, this, [this] { rowChanged(); });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
    middle->addWidget(list_, 1);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lblStatus"));
    middle->addWidget(status_);
    columns->addLayout(middle, 1);

    auto* right = new QVBoxLayout;
    preview_ = new PaperPreview(this);
    right->addWidget(preview_, 1);
    auto* orientation = new QHBoxLayout;
    portrait_ = new QRadioButton(QStringLiteral("縦長"), this);
    portrait_->setObjectName(QStringLiteral("rbPortrait"));
    landscape_ = new QRadioButton(QStringLiteral("横長"), this);
    landscape_->setObjectName(QStringLiteral("rbLandscape"));
    portrait_->setChecked(true);
    // Toggling orientation rewrites the selected paper and redraws the preview.
    connect(landscape_, &QRadioButton::toggled, this, [this] { rowChanged(); });
    orientation->addWidget(portrait_);
    orientation->addWidget(landscape_);
    right->addLayout(orientation);
    makeDefault_ = new QCheckBox(QStringLiteral("標準の用紙にする(&S)"), this);
    makeDefault_->setObjectName(QStringLiteral("chkDefault"));
    right->addWidget(makeDefault_);
    columns->addLayout(right);

    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const QString& caption, const QString& name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    connect(addButton(QStringLiteral("新規登録"), QStringLiteral("btnNew")), &QPushButton::clicked, this,
            [this] { openEditor(true); });
    connect(addButton(QStringLiteral("用紙編集"), QStringLiteral("btnEdit")), &QPushButton::clicked, this,
            [this] { openEditor(false); });
    connect(addButton(QStringLiteral("用紙削除"), QStringLiteral("btnDelete")), &QPushButton::clicked, this,
            [this] { deleteSelectedPaper(); });
    QPushButton* extended = addButton(QStringLiteral("拡張機能..."), QStringLiteral("btnExFunc"));
    // The maintenance menu is reachable only in the advanced setup.
    extended->setVisible(setup_.advanced);
    connect(extended, &QPushButton::clicked, this, [this] { showMaintenanceMenu(); });
    buttons->addStretch(1);
    ok_ = addButton(QStringLiteral("OK"), QStringLiteral("btnOK"));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &TfrmPaperSelect::accept);
    connect(addButton(QStringLiteral("キャンセル"), QStringLiteral("btnCancel")), &QPushButton::clicked, this,
            &TfrmPaperSelect::reject);

    auto* page = new QVBoxLayout(this);
    page->addLayout(columns, 1);
    page->addLayout(buttons);
    resize(780, 520);
}

void TfrmPaperSelect::fillGenres() {
    // Items are added in genre order, so a list row equals its genre number.
    for (int genre = 0; genre < kPaperGenreCount; ++genre)
        new QListWidgetItem(genreIcon(genre), paperGenreTexts().at(genre), genres_);
}

QPushButton* TfrmPaperSelect::button(const QString& objectName) const { return findChild<QPushButton*>(objectName); }

// ---- genres, makers, groups -------------------------------------------------------------

void TfrmPaperSelect::selectGenre(int genre) {
    // setCurrentRow on the row already current emits no change, so genreChanged is called
    // directly.
    if (genres_->currentRow() == genre) {
        genreChanged();
        return;
    }
    genres_->setCurrentRow(genre);
}

int TfrmPaperSelect::genre() const { return genres_->currentRow(); }

void TfrmPaperSelect::genreChanged() {
    const int current = genre();
    searchBox_->setVisible(current == kGenreSearch);
    // The recent genre marks rows from the history, and every other genre restores each row's
    // regular genre. Either is done before the combos are rebuilt from the rows.
    if (current == kGenreRecent)
        rows_.markRecent(recent_.items());
    else
        rows_.assignGenres();
    rebuildMakersAndGroups();
    refill();
    selectFirstRow();
}

void TfrmPaperSelect::rebuildMakersAndGroups() {
    fillCombo(*makers_, kAllMakers, rows_.makers(genre()));
    fillCombo(*groups_, kAllGroups, rows_.groups(genre()));
}

void TfrmPaperSelect::selectMaker(const QString& maker) { makers_->setCurrentIndex(std::max(0, makers_->findText(maker))); }

void TfrmPaperSelect::selectGroup(const QString& group) { groups_->setCurrentIndex(std::max(0, groups_->findText(group))); }

// ---- the list ----------------------------------------------------------------------------

void TfrmPaperSelect::refill() {
    const int current = genre();
    const bool searching = current == kGenreSearch && search_.isActive();
    // Index 0 is the "all" entry, and its null string disables that filter, as does an empty,
    // disabled combo at index -1.
    const QString maker = makers_->currentIndex() > 0 ? makers_->currentText() : QString();
    const QString group = groups_->currentIndex() > 0 ? groups_->currentText() : QString();
    listed_.clear();
    const auto& rows = rows_.rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TPaperInfoUI& row = rows[i];
        // The search genre takes rows of all genres, narrowed by the text only once a search is
        // active.
        if (current != kGenreSearch && row.genre != current) continue;
        if (!maker.isNull() && row.maker != maker) continue;
        if (!group.isNull() && row.group != group) continue;
        if (searching && !search_.matches(row.paperName)) continue;
        listed_.push_back(int(i));
    }
    const QSignalBlocker quiet(list_);
    list_->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(listed_.size()));
    for (std::size_t r = 0; r < listed_.size(); ++r) {
        auto* item = new QTreeWidgetItem(rowTexts(int(r)));
        // The rows_ index is stored on the item so the selection survives sorting; listed_ holds
        // the same indices in line order.
        item->setData(0, Qt::UserRole, listed_[r]);
        items.append(item);
    }
    list_->addTopLevelItems(items);
    fitColumns();
    status_->setText(format(QStringLiteral("%d件の用紙"), {int(listed_.size())}));
    // Signals were held while clearing, so the preview and buttons are updated here once.
    rowChanged();
}

QStringList TfrmPaperSelect::rowTexts(int row) const {
    // row is a line of the list; listed_ maps it to its rows_ entry.
    const TPaperInfoUI& info = rows_.rows().at(std::size_t(listed_.at(std::size_t(row))));
    const TPaperInfo& paper = papers_.getPaper(info.index);
    return {info.paperName, faceCountText(paper), paperSizeText(paper, setup_.forms), info.group, info.maker};
}

QStringList TfrmPaperSelect::listedNames() const {
    QStringList names;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) names.append(list_->topLevelItem(i)->text(0));
    return names;
}

void TfrmPaperSelect::fitColumns() {
    const QFontMetrics metrics(list_->font());
    for (int column = 0; column < list_->columnCount(); ++column) {
        // The longest entry by its bytes, as the original measured it, header included.
        QString longest = list_->headerItem()->text(column);
        for (int i = 0; i < list_->topLevelItemCount(); ++i) {
            const QString text = list_->topLevelItem(i)->text(column);
            // Lengths compared as CP932 bytes count a full-width character as two.
            if (cp932::encode(text).size() > cp932::encode(longest).size()) longest = text;
        }
        // "WA" adds a margin of two wide letters.
        list_->setColumnWidth(column, metrics.horizontalAdvance(longest + QStringLiteral("WA")));
    }
}

void TfrmPaperSelect::sortByColumn(int column) {
    // A second click on the sorted column sorts descending and forgets the column, so a third
    // click ascends again. Clicking column 2 three times gives ascending with sortColumn_ 2, then
    // descending with -1, then ascending.
    const bool descending = sortColumn_ == column;
    sortColumn_ = descending ? -1 : column;
    std::vector<std::pair<QString, int>> keyed;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) keyed.emplace_back(list_->topLevelItem(i)->text(column), i);
    std::stable_sort(keyed.begin(), keyed.end(), [descending](const auto& a, const auto& b) {
        // Case-sensitive comparison of text, so numbers sort as strings: "10" comes before "9".
        // The stable sort keeps tied lines in their current order.
        const int order = QString::compare(a.first, b.first, Qt::CaseSensitive);
        return descending ? order > 0 : order < 0;
    });
    const QString current = list_->currentItem() ? list_->currentItem()->text(0) : QString();
    const QSignalBlocker quiet(list_);
    QList<QTreeWidgetItem*> items;
    // Taken out back to front and prepended, so items keeps the old order and the keyed indices
    // still address it.
    for (int i = list_->topLevelItemCount() - 1; i >= 0; --i) items.prepend(list_->takeTopLevelItem(i));
    std::vector<int> order;
    for (const auto& [text, index] : keyed) {
        list_->addTopLevelItem(items.at(index));
        // listed_ is reordered in step, so line r still maps to its row.
        order.push_back(listed_[std::size_t(index)]);
    }
    listed_ = order;
    // The line whose name was current is made current again; signals stay blocked, so the preview
    // is not redrawn.
    for (int i = 0; i < list_->topLevelItemCount(); ++i)
        if (list_->topLevelItem(i)->text(0) == current) list_->setCurrentItem(list_->topLevelItem(i));
}

void TfrmPaperSelect::selectFirstRow() {
    if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));
    rowChanged();
}

void TfrmPaperSelect::selectPaper(const QString& name) {
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        if (list_->topLevelItem(i)->text(0) != name) continue;
        list_->setCurrentItem(list_->topLevelItem(i));
        list_->scrollToItem(list_->topLevelItem(i));
        return;
    }
}

int TfrmPaperSelect::selectedRow() const {
    const QTreeWidgetItem* item = list_->currentItem();
    // Returns a rows_ index, not a list line, and -1 when no line is current.
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

TPaperInfo* TfrmPaperSelect::selectedDatabasePaper() const {
    const int row = selectedRow();
    // Points into the database itself, so changes made to it, such as the orientation, reach the
    // stored paper.
    return row < 0 ? nullptr : &papers_.getPaper(rows_.rows().at(std::size_t(row)).index);
}

const TPaperInfo* TfrmPaperSelect::selectedPaper() const { return selectedDatabasePaper(); }

std::unique_ptr<TExPaperInfo> TfrmPaperSelect::extraInfo() const {
    const TPaperInfo* paper = selectedPaper();
    if (!paper) return nullptr;
    // The record is returned only when it is a TExPaperInfo; otherwise the result is null.
    auto record = papers_.getExtraInfo(TExInfoBase::kName, paper->paperName());
    return std::unique_ptr<TExPaperInfo>(dynamic_cast<TExPaperInfo*>(record.release()));
}

std::unique_ptr<TImagePaperInfo> TfrmPaperSelect::imageInfo() const {
    const TPaperInfo* paper = selectedPaper();
    if (!paper) return nullptr;
    auto record = papers_.getExtraInfo(TImageInfoBase::kName, paper->paperName());
    return std::unique_ptr<TImagePaperInfo>(dynamic_cast<TImagePaperInfo*>(record.release()));
}

void TfrmPaperSelect::rowChanged() {
    TPaperInfo* paper = selectedDatabasePaper();
    if (paper) {
        // The orientation is written into the database's paper, which OK hands over.
        paper->setLandscape(landscape_->isChecked());
        // imageInfo's record lives only for this call; setPaper lays its own clones of the
        // designs.
        preview_->setPaper(paper, imageInfo().get());
    } else {
        preview_->setPaper(nullptr);
    }
    updateButtons();
}

void TfrmPaperSelect::updateButtons() {
    const int row = selectedRow();
    // Edit and Delete need a user paper unless the setup is advanced; New only needs a selected
    // paper to start from.
    const bool editable = row >= 0 && (rows_.rows().at(std::size_t(row)).userPaper || setup_.advanced);
    ok_->setEnabled(row >= 0);
    button(QStringLiteral("btnNew"))->setEnabled(row >= 0);
    button(QStringLiteral("btnEdit"))->setEnabled(editable);
    button(QStringLiteral("btnDelete"))->setEnabled(editable);
}

void TfrmPaperSelect::setLandscape(bool landscape) { (landscape ? landscape_ : portrait_)->setChecked(true); }

// ---- search ------------------------------------------------------------------------------

void TfrmPaperSelect::search(const QString& text) {
    // An empty text is not added to the history but still becomes the search text.
    if (!text.isEmpty()) searchHistory_.add(text);
    {
        const QSignalBlocker quiet(searchText_);
        searchText_->clear();
        searchText_->addItems(searchHistory_.items());
        searchText_->setCurrentText(text);
    }
    search_.setText(text);
    {
        const QSignalBlocker quietMakers(makers_);
        const QSignalBlocker quietGroups(groups_);
        // The filters are reset to "all" with signals blocked, so only the refill below runs.
        makers_->setCurrentIndex(makers_->count() > 0 ? 0 : -1);
        groups_->setCurrentIndex(groups_->count() > 0 ? 0 : -1);
    }
    refill();
    selectFirstRow();
}

void TfrmPaperSelect::searchFocusChanged(QWidget* now) {
    // Matches the combo itself or any of its children, such as its line edit.
    const bool searching = now && (now == searchText_ || searchText_->isAncestorOf(now));
    searchButton_->setDefault(searching);
    ok_->setDefault(!searching);
}

// ---- showing and pre-selecting a paper ----------------------------------------------------

void TfrmPaperSelect::showPaper(const TPaperInfo& paper) {
    // User papers are shown under kGenreUser and system papers under their group's genre. A genre
    // outside kGenreDisc to kGenreOther falls back to kGenreOther.
    int shown = kGenreUser;
    if (paper.readOnly()) {
        shown = rows_.genreOfGroup(paper.groupName());
        if (shown < kGenreDisc || shown > kGenreOther) shown = kGenreOther;
    }
    {
        // Blocked so genreChanged does not run; its steps follow here, without selecting the first
        // line.
        const QSignalBlocker quiet(genres_);
        genres_->setCurrentRow(shown);
    }
    searchBox_->setVisible(false);
    rows_.assignGenres();
    rebuildMakersAndGroups();
    const auto record = papers_.getExtraInfo(TExInfoBase::kName, paper.paperName());
    const auto* info = dynamic_cast<const TExPaperInfo*>(record.get());
    // An empty company matches the kNoMaker entry of the maker combo.
    const QString maker = info && !info->company().isEmpty() ? info->company() : TPapersV2::kNoMaker;
    {
        const QSignalBlocker quietMakers(makers_);
        const QSignalBlocker quietGroups(groups_);
        // A group or maker missing from the combos leaves that filter as it was rebuilt.
        if (const int g = groups_->findText(paper.groupName()); g >= 0) groups_->setCurrentIndex(g);
        if (const int m = makers_->findText(maker); m >= 0) makers_->setCurrentIndex(m);
    }
    refill();
    // selectPaper changes nothing when the filters did not list the name.
    selectPaper(paper.paperName());
}

void TfrmPaperSelect::changePaperOf(TLabelData& document) {
    document_ = &document;
    // separatelyDesign_ stays false unless OK is pressed.
    separatelyDesign_ = false;
    // A document without a paper leaves the dialog on its starting genre.
    if (document.paper()) preselect(*document.paper(), &document.extraPaperInfo(), &document.imagePaperInfo());
}

void TfrmPaperSelect::chooseForNewDocument(const TPaperInfo& paper, bool separatelyDesign) {
    document_ = nullptr;
    separatelyDesign_ = separatelyDesign;
    preselect(paper, nullptr, nullptr);
}

void TfrmPaperSelect::preselect(const TPaperInfo& given, const TExPaperInfo* extra, const TImagePaperInfo* images) {
    std::unique_ptr<TPaperInfo> copy;
    int known = papers_.indexOfPaper(given.paperName());
    // A read-only paper not found by name is looked up again under the name oldNames_ maps it to.
    if (known < 0 && given.readOnly()) known = papers_.indexOfPaper(oldNames_.mappedName(given.paperName()));
    if (known >= 0) {
        // The database's own paper is shown and never replaced by the document's copy.
        copy = papers_.getPaper(known).clone();
    } else {
        copy = given.clone();
        // An unknown paper keeps its own values, with its group renamed through oldNames_.
        copy->setGroupName(oldNames_.mappedGroup(copy->groupName()));
    }
    // The orientation comes from the given paper even when the database's copy is shown.
    copy->setLandscape(given.landscape());
    setLandscape(copy->landscape());
    showPaper(*copy);
    // A paper is adopted only when it is unknown, has a name, and was not listed by showPaper.
    if (known >= 0 || copy->paperName().isEmpty() || listedNames().contains(copy->paperName())) return;
    // A paper the database does not know is adopted with the document's records.
    papers_.savePaper(*copy);
    // Records are stored only when they belong to this name; otherwise any record already under
    // the name is deleted.
    if (extra && extra->paperName() == copy->paperName())
        papers_.setExtraInfo(TExInfoBase::kName, *extra);
    else
        papers_.deleteExtraInfo(TExInfoBase::kName, copy->paperName());
    if (images && images->paperName() == copy->paperName())
        papers_.setExtraInfo(TImageInfoBase::kName, *images);
    else
        papers_.deleteExtraInfo(TImageInfoBase::kName, copy->paperName());
    rebuildRows();
    // Shown again after the rows are rebuilt, so the adopted paper appears and is selected.
    showPaper(*copy);
}

void TfrmPaperSelect::rebuildRows() { rows_.rebuildRows(); }

// ---- OK ----------------------------------------------------------------------------------

bool TfrmPaperSelect::ask(const QString& text, bool okCancel) {
    const QList<MessageButton> buttons = okCancel ? QList{MessageButton::Ok, MessageButton::Cancel}
                                                  : QList{MessageButton::Yes, MessageButton::No};
    const int answer = userInterface().messageBox(userInterface().applicationName(), text, buttons, 1, 1);
    // OK/Cancel answers true on mrOk, and Yes/No on mrYes.
    return answer == (okCancel ? mrOk : mrYes);
}

bool TfrmPaperSelect::askAboutLostDesigns() {
    // A new document, or one without a paper, has no designs to lose.
    if (!document_ || !document_->paper()) return true;
    const TPaperInfo* chosen = selectedPaper();
    const int before = document_->paper()->getFaceCount();
    const int after = chosen->getFaceCount();
    bool beyond = false;
    bool any = false;
    // For example, a 10-face document with data on face 8 and a chosen 6-face paper sets beyond,
    // so kLosesLabels is asked. With a chosen 12-face paper, any is set and kMovesLabels is asked.
    // Without any data no question is asked.
    for (int face = 0; face < before; ++face) {
        if (!document_->hasLabelData(face)) continue;
        any = true;
        if (face >= after) beyond = true;
    }
    if (after < before && beyond) return ask(kLosesLabels, false);
    if (any) return ask(kMovesLabels, false);
    return true;
}

void TfrmPaperSelect::accept() {
    const TPaperInfo* chosen = selectedPaper();
    if (!chosen) return;
    if (!askAboutLostDesigns()) return;
    // separatelyDesign_ becomes true on every accepted choice, whatever value it held before.
    separatelyDesign_ = true;
    if (makeDefault_->isChecked()) {
        // The default setting stores the paper name, the design flag and the orientation.
        setting::write(setting::DefaultPaperName, chosen->paperName());
        setting::write(setting::DefaultDesign, true);
        setting::write(setting::DefaultLandScape, landscape_->isChecked());
    }
    recent_.add(chosen->paperName());
    QDialog::accept();
}

// ---- deleting, editing, maintenance -------------------------------------------------------

void TfrmPaperSelect::deleteSelectedPaper() {
    const TPaperInfo* paper = selectedPaper();
    if (!paper || !ask(format(kDeleteQuestion, {paper->paperName()}), true)) return;
    // The filter texts and line position are kept so the view can be restored after the rows are
    // rebuilt.
    const QString maker = makers_->currentText();
    const QString group = groups_->currentText();
    const int position = list_->indexOfTopLevelItem(list_->currentItem());
    papers_.deletePaper(papers_.indexOfPaper(paper->paperName()));
    rebuildRows();
    // Rebuilt rows lose the recent marks, which are set again while that genre is shown.
    if (genre() == kGenreRecent) rows_.markRecent(recent_.items());
    rebuildMakersAndGroups();
    {
        const QSignalBlocker quietMakers(makers_);
        const QSignalBlocker quietGroups(groups_);
        if (const int m = makers_->findText(maker); m >= 0) makers_->setCurrentIndex(m);
        if (const int g = groups_->findText(group); g >= 0) groups_->setCurrentIndex(g);
    }
    refill();
    const int count = list_->topLevelItemCount();
    // The line at the old position is selected, or the last line when the list became shorter.
    if (count > 0) list_->setCurrentItem(list_->topLevelItem(std::min(position, count - 1)));
    rowChanged();
}

void TfrmPaperSelect::openEditor(bool newPaper) {
    const TPaperInfo* paper = selectedPaper();
    if (!paper) return;
    PaperEditor editor(papers_, *paper, newPaper, setup_, parentWidget());
    // The selection dialog is hidden while the editor runs; the editor's parent is this dialog's
    // parent.
    hide();
    const bool done = editor.exec() == QDialog::Accepted;
    show();
    if (done) saveEditedPaper(editor.editedPaper());
}

void TfrmPaperSelect::saveEditedPaper(const PaperEditorResult& result) {
    // Images are saved only in the advanced setup.
    saveUserPaper(papers_, *result.paper, *result.extra, setup_.advanced ? result.images.get() : nullptr);
    rebuildRows();
    showPaper(*result.paper);
}

void TfrmPaperSelect::showMaintenanceMenu() {
    QPushButton* anchor = button(QStringLiteral("btnExFunc"));
    TframePaperSelectExFunc menu(papers_, this);
    // exec blocks until the menu closes; the menu opens at the top right corner of its button.
    menu.exec(anchor->mapToGlobal(anchor->rect().topRight()));
    if (!menu.changedDatabase()) return;
    // Only a tool that changed the database leads to rebuilding the rows and re-filtering the
    // current genre.
    rebuildRows();
    genreChanged();
}

}  // namespace poremi

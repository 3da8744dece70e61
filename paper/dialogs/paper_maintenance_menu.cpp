/*
 * Builds the maintenance menu, in which each entry runs one member function on the shared paper
 * database, and the dialog that edits the database's release number and last-update time. addTool
 * ties each action to its member function, turns any Exception it throws into a message box, and
 * records in changed_ whether the caller must rebuild its rows. The list-editing tools open a
 * text-lines dialog seeded from the database and write its lines back only when it is accepted.
 * The sweeping tools first ask for confirmation, and the file tools go through askFile.
 */
#include "paper/dialogs/paper_maintenance_menu.h"

#include "base/datetime.h"
#include "base/error.h"
#include "base/user_interface.h"
#include "paper/database/papers.h"
#include "paper/dialogs/edit_purpose_dialog.h"
#include "paper/dialogs/text_lines_dialog.h"
#include "paper/selection/paper_maintenance.h"
#include "widgets/dialog_buttons.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>

namespace poremi {
namespace {

// The same pattern formats the time shown in the dialog and parses the typed one, so an unedited
// field reads back.
const QString kDateTimeFormat = QStringLiteral("yyyy/MM/dd HH:mm:ss");

// Returns no value when the question is cancelled or yields an empty file name, so callers act
// only on a real path; an overwrite prompt is asked for only when saving.
std::optional<QString> askFile(FileQuestion::Kind kind, const QString& title, const QString& filter, const QString& extension) {
    FileQuestion question;
    question.kind = kind;
    question.title = title;
    question.filter = filter;
    question.defaultExtension = extension;
    question.overwritePrompt = kind == FileQuestion::Kind::Save;
    const auto answer = userInterface().askFileName(question);
    if (!answer || answer->fileName.isEmpty()) return std::nullopt;
    return answer->fileName;
}

}  // namespace

// The bool passed to addTool marks the tools after which changedDatabase reports true. The object
// names let tool() find each entry's action.
TframePaperSelectExFunc::TframePaperSelectExFunc(TPapersV2& papers, QWidget* parent) : QMenu(parent), papers_(papers) {
    setObjectName(QStringLiteral("framePaperSelectExFunc"));
    addTool(QStringLiteral("更新情報(&U)..."), QStringLiteral("actUpdateInfo"), false, &TframePaperSelectExFunc::editUpdateInfo);
    addTool(QStringLiteral("用紙情報のマージ(&M)..."), QStringLiteral("actMerge"), true, &TframePaperSelectExFunc::mergePapers);
    addTool(QStringLiteral("全てをシステム用紙に(&R)..."), QStringLiteral("actAllSystem"), true, &TframePaperSelectExFunc::makeSystemPapers);
    addTool(QStringLiteral("グループ編集(&G)..."), QStringLiteral("actGroups"), true, &TframePaperSelectExFunc::editGroups);
    addTool(QStringLiteral("用紙メーカー編集(&M).."), QStringLiteral("actMakers"), true, &TframePaperSelectExFunc::editMakers);
    addTool(QStringLiteral("用途IDの編集(&P)..."), QStringLiteral("actPurposes"), true, &TframePaperSelectExFunc::editPurposes);
    addTool(QStringLiteral("用紙順の変更(&O)..."), QStringLiteral("actOrder"), true, &TframePaperSelectExFunc::reorderPapers);
    addTool(QStringLiteral("すべての用紙用途の削除(&A)..."), QStringLiteral("actClearUsages"), false, &TframePaperSelectExFunc::clearUsages);
    addTool(QStringLiteral("用途情報の最適化"), QStringLiteral("actOptimize"), true, &TframePaperSelectExFunc::optimizePurposes);
    addTool(QStringLiteral("グループ名の出力"), QStringLiteral("actExportGroups"), false, &TframePaperSelectExFunc::exportGroupNames);
}

// Found by object name among the menu's children, so a name not given in the constructor returns
// null.
QAction* TframePaperSelectExFunc::tool(const QString& objectName) const { return findChild<QAction*>(objectName); }

void TframePaperSelectExFunc::addTool(const QString& caption, const QString& objectName, bool changes,
                                      void (TframePaperSelectExFunc::*run)()) {
    QAction* action = addAction(caption);
    action->setObjectName(objectName);
    // run is a pointer to member called on this menu. changed_ is set after every trigger of a
    // tool flagged as changing, whether it finished, threw or was cancelled at its confirmation.
    connect(action, &QAction::triggered, this, [this, run, changes] {
        try {
            (this->*run)();
        } catch (const Exception& error) {
            show(error.message());
        }
        // Even a failed tool may have changed part of the database.
        if (changes) changed_ = true;
    });
}

// True only when the message box returns mrOk; any other answer counts as no.
bool TframePaperSelectExFunc::confirm(const QString& text) {
    return userInterface().messageBox(userInterface().applicationName(), text, {MessageButton::Ok, MessageButton::Cancel}, 0, 1) == mrOk;
}

void TframePaperSelectExFunc::show(const QString& text) {
    userInterface().messageBox(userInterface().applicationName(), text, {MessageButton::Ok}, 0, 0);
}

void TframePaperSelectExFunc::editUpdateInfo() {
    // The dialog writes the update record itself in accept, so nothing follows exec here.
    PaperUpdateDialog dialog(papers_, parentWidget());
    dialog.exec();
}

void TframePaperSelectExFunc::mergePapers() {
    const auto file = askFile(FileQuestion::Kind::Open, QStringLiteral("用紙情報ファイルの選択"),
                              QStringLiteral("ppr(*.ppr)|*.ppr|All Files|*.*"), QStringLiteral("ppr"));
    // The merge runs only when a file was chosen; a cancelled question leaves the database
    // untouched.
    if (file) mergeSystemPapersFrom(papers_, *file);
}

void TframePaperSelectExFunc::makeSystemPapers() {
    if (confirm(QStringLiteral("すべての用紙をシステム用紙にします"))) makeAllSystemPapers(papers_);
}

void TframePaperSelectExFunc::editGroups() {
    // groupNamesWithUsed seeds the editor; the accepted lines replace the database's group list as
    // a whole.
    TextLinesDialog dialog(QStringLiteral("グループ名"), groupNamesWithUsed(papers_), parentWidget());
    if (dialog.exec() == QDialog::Accepted) papers_.setGroupList(dialog.lines());
}

void TframePaperSelectExFunc::editMakers() {
    QStringList makers, usages;
    papers_.collectMakersAndPurposes(makers, usages);
    TextLinesDialog dialog(QStringLiteral("メーカー名"), makers, parentWidget());
    if (dialog.exec() == QDialog::Accepted) papers_.setCompanyList(dialog.lines());
}

void TframePaperSelectExFunc::editPurposes() {
    TfrmEditPurpose dialog(papers_, parentWidget());
    if (dialog.exec() == QDialog::Accepted) papers_.setPurposeList(dialog.purposes());
}

void TframePaperSelectExFunc::reorderPapers() {
    QStringList names;
    // The dialog lists every paper name in database order; its accepted lines, in their new order,
    // go to reorderPapers.
    for (int i = 0; i < papers_.getPaperCount(); ++i) names.append(papers_.getPaper(i).paperName());
    TextLinesDialog dialog(QStringLiteral("文字列の編集"), names, parentWidget());
    if (dialog.exec() == QDialog::Accepted) papers_.reorderPapers(dialog.lines());
}

void TframePaperSelectExFunc::clearUsages() {
    if (confirm(QStringLiteral("すべての用紙用途を削除します"))) clearAllUsages(papers_);
}

void TframePaperSelectExFunc::optimizePurposes() {
    if (confirm(QStringLiteral("用途を最適化します"))) poremi::optimizePurposes(papers_);
}

void TframePaperSelectExFunc::exportGroupNames() {
    const auto file = askFile(FileQuestion::Kind::Save, QStringLiteral("グループ名の出力"),
                              QStringLiteral("テキスト(*.txt)|*.txt|All Files|*.*"), QStringLiteral("txt"));
    if (file) writeGroupNames(papers_, *file);
}

PaperUpdateDialog::PaperUpdateDialog(TPapersV2& papers, QWidget* parent) : QDialog(parent), papers_(papers) {
    setObjectName(QStringLiteral("PaperUpdateDialog"));
    setWindowTitle(QStringLiteral("用紙の更新情報"));
    // Both fields start from the database's current update record; the stored time is turned into
    // a date and time by fromDateTimeValue.
    number_ = new QLineEdit(QString::number(papers.getUpdateInfo().pprNo()), this);
    number_->setObjectName(QStringLiteral("edtNumber"));
    const double last = papers.getUpdateInfo().lastUpdate();
    time_ = new QLineEdit(fromDateTimeValue(last).toString(kDateTimeFormat), this);
    time_->setObjectName(QStringLiteral("edtTime"));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("パターン番号(&P)"), number_);
    form->addRow(QStringLiteral("最終更新時間(&T)"), time_);
    form->addRow(makeDialogButtons(*this));
}

void PaperUpdateDialog::accept() {
    // Both fields must parse. A failure of either shows kBadDate and returns without closing, so
    // the user can correct the text.
    const QDateTime time = QDateTime::fromString(time_->text().trimmed(), kDateTimeFormat);
    bool numberRead = false;
    const int number = number_->text().trimmed().toInt(&numberRead);
    if (!time.isValid() || !numberRead) {
        userInterface().messageBox(userInterface().applicationName(), kBadDate, {MessageButton::Ok}, 0, 0);
        return;
    }
    // A fresh record carrying the two values replaces the database's update record before the
    // dialog closes.
    TPaperUpdate update;
    update.setPprNo(number);
    update.setLastUpdate(toDateTimeValue(time));
    papers_.setUpdateInfo(update);
    QDialog::accept();
}

}  // namespace poremi

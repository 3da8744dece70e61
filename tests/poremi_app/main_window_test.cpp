/*
 * Drives the main window through a fixture whose ui object sets the replies to prompts and file
 * dialogs ahead of time (answer, answerFile, cancelFile) and records every question and message
 * shown. Each test starts or rebuilds a window, then changes documents, triggers actions or writes
 * settings, and checks titles, document state, recorded questions and files written under the
 * fixture's folder. A reply must be set before the call that prompts, because the window reads it
 * during that call. Settings written before makeWindow or newDocument shape what is built next. A
 * second fixture swaps in counting screens to check when the window loads and stores the hosted
 * screen.
 */
#include "app/cli/commands.h"
#include "app/frame/form_position.h"
#include "core/app_frame.h"
#include "core/settings.h"
#include "document/model/label_data.h"
#include "merge/dialogs/insertion_controller.h"
#include "document/model/owned_object_list.h"
#include "objects/jan_object.h"
#include "objects/shape_rect.h"
#include "objects/text_object.h"
#include "objects/wizard_text.h"
#include "paper/database/extra_info_base.h"
#include "paper/database/extra_paper_info.h"
#include "paper/database/paper_database_startup.h"
#include "paper/paper_info.h"
#include "paper/product_info.h"
#include "tests/poremi_app/window_fixture.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

namespace poremi {
namespace {

using test::WindowTest;

// Compared character for character with the recorded prompt, so the CRLF break between the two
// sentences is part of the expected text.
const QString kModifiedQuestion = QStringLiteral("データが修正されています\r\n保存しますか？");
// Title of a document that has never been saved or opened.
const QString kNewTitle = QStringLiteral("ぽれみ - 新規作成");

// The same message is expected both for a file with foreign content and for a missing file; the
// path follows on its own line after a CRLF.
QString openError(const QString& file) {
    return QStringLiteral("指定されたファイルは「ぽれみ」のデータではありません\r\n") + file;
}

// Hidden actions are skipped and separators become "-", so a menu compares equal to a literal list
// of what the user would see.
QStringList menuTexts(QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions())
        if (action->isVisible()) texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// An empty path means no file to open, so the window builds a new, unmodified document on the
// default paper and hosts the menu screen without asking anything.
TEST_F(WindowTest, StartsWithANewDocumentOnTheDefaultPaper) {
    window->startWith(QString());
    EXPECT_EQ(window->windowTitle(), kNewTitle);
    ASSERT_NE(window->document().paper(), nullptr);
    EXPECT_EQ(window->document().paper()->paperName(), QStringLiteral("A4 CDラベル 2面 (内径41mm)"));
    EXPECT_FALSE(window->document().modified());
    ASSERT_NE(window->hostedScreen(), nullptr);
    EXPECT_EQ(window->hostedScreen()->kind(), ScreenKind::Menu);
    EXPECT_TRUE(ui.questions().isEmpty());
    // Only lower bounds are checked, so a larger minimum size still passes.
    EXPECT_GE(window->minimumWidth(), 690);
    EXPECT_GE(window->minimumHeight(), 570);
}

TEST_F(WindowTest, NewDocumentFollowsTheDefaultPaperSettings) {
    // newDocument reads these settings when it is called, so they must be written before it.
    setting::write(setting::DefaultPaperName, QStringLiteral("サンワサプライ LB-CDRJP"));
    setting::write(setting::DefaultLandScape, true);
    setting::write(setting::DefaultDesign, false);
    window->newDocument();
    ASSERT_NE(window->document().paper(), nullptr);
    EXPECT_EQ(window->document().paper()->paperName(), QStringLiteral("サンワサプライ LB-CDRJP"));
    EXPECT_TRUE(window->document().paper()->landscape());
    EXPECT_FALSE(window->document().separatelyDesign());

    // A free-layout paper is always designed face by face.
    TFreePaperInfo free;
    free.setPaperName(QStringLiteral("自由配置の用紙"));
    free.setPhysicalSize(2100, 2970);
    // The paper must be in the module's database before its name can be the default.
    module->papers().savePaper(free);
    setting::write(setting::DefaultPaperName, QStringLiteral("自由配置の用紙"));
    window->newDocument();
    ASSERT_NE(window->document().paper(), nullptr);
    EXPECT_EQ(window->document().paper()->paperName(), QStringLiteral("自由配置の用紙"));
    EXPECT_TRUE(window->document().separatelyDesign());

    // An unknown name falls back to the first system paper.
    setting::write(setting::DefaultPaperName, QStringLiteral("どこにもない用紙"));
    window->newDocument();
    ASSERT_NE(window->document().paper(), nullptr);
    const TPapersV2& papers = module->papers();
    int firstSystem = 0;
    while (!papers.getPaper(firstSystem).readOnly()) ++firstSystem;
    EXPECT_EQ(window->document().paper()->paperName(), papers.getPaper(firstSystem).paperName());
}

// A new document takes the product records of the run and its paper's maker and designs from
// the database; a text bound to the product's main title shows it; the paper's designs then
// reach --export-png when asked for, as the print dialog's "用紙柄を印刷" does.
TEST_F(WindowTest, ANewDocumentTakesTheProductRecordsAndItsPapersDesigns) {
    // Saved to the module's products so that newDocument picks this record up as the current one.
    TProductInfo product;
    product.setValue(0, QStringLiteral("夏の歌"));
    module->products().save(product);
    const QString paperName = QStringLiteral("サンワサプライ LB-CDRJP");
    TExPaperInfo extra;
    extra.setPaperName(paperName);
    extra.setCompany(QStringLiteral("テスト社"));
    // Extra paper info is stored under the kind's name key; newDocument looks it up by the default
    // paper's name.
    module->papers().setExtraInfo(TExInfoBase::kName, extra);
    TImagePaperInfo designs;
    designs.setPaperName(paperName);
    // A filled rectangle from (200,200) to (400,300) in colour 0 becomes face 0's paper design;
    // darkInMark later samples (300,250), its centre.
    auto mark = std::make_unique<TLORect>();
    mark->setRect({200, 200, 400, 300});
    mark->fillColorObject().setColor(0);
    mark->setFillInside(true);
    TImagePaperInfo::Objects objects;
    objects.push_back(std::move(mark));
    // Face 0's design takes ownership of the rectangle through the move.
    designs.setObjects(0, std::move(objects));
    module->papers().setExtraInfo(TImageInfoBase::kName, designs);
    setting::write(setting::DefaultPaperName, paperName);

    window->newDocument();
    TLabelData& data = window->document();
    EXPECT_EQ(data.productInfo().value(0), QStringLiteral("夏の歌"));
    EXPECT_TRUE(data.productInfo().isSameRecord(product));
    EXPECT_EQ(data.creatorInfoE().items().count(), TProductInfo::kCompanyFieldCount);
    EXPECT_EQ(data.extraPaperInfo().company(), QStringLiteral("テスト社"));
    EXPECT_EQ(data.imagePaperInfo().objects(0).size(), 1u);

    TLOText bound;
    bound.setText({QStringLiteral("仮")});
    bound.setFieldNo(1);
    bound.setFieldType(ftProduct);
    TDOList design;
    // bound is a stack object held by pointer; the list is only used for the save just below,
    // inside bound's scope.
    design.add(&bound);
    data.saveLabelObjects(0, design);
    // Replaces the placeholder text with the record's value for the bound field, so reading face 0
    // back yields the product title instead of "仮".
    data.applyRecordToLabels(0);
    OwnedObjectList loaded;
    data.loadLabelObjects(0, loaded.list());
    ASSERT_EQ(loaded.count(), 1);
    EXPECT_EQ(dynamic_cast<TLOText*>(loaded.item(0))->text(), QStringList{QStringLiteral("夏の歌")});

    window->hostedScreen()->load(data);
    ASSERT_TRUE(saveAs(QStringLiteral("designs.lbx")));
    const QString face = root + QStringLiteral("/face.png");
    // Exports the saved document to face.png on a white background with the given extra options,
    // then checks whether the pixel at the mark's centre, offset (300,250) from face 0's outer
    // rect, is darker than grey 64.
    const auto darkInMark = [&](const QStringList& options) {
        EXPECT_EQ(runExportPngCommand(QStringList{document(QStringLiteral("designs.lbx")), face, QStringLiteral("--background"),
                                                  QStringLiteral("white")} + options),
                  0);
        const QImage sheet(face);
        const TRect r = data.paper()->getFaceOuterRect(0);
        return qGray(sheet.pixel(r.left + 300, r.top + 250)) < 64;
    };
    // Only with --paper-images is the design rectangle drawn, so the same point is dark here and
    // light without the option.
    EXPECT_TRUE(darkInMark({QStringLiteral("--paper-images")}));
    EXPECT_FALSE(darkInMark({}));
}

// Cancel vetoes the close and keeps the window shown; No lets it close without saving, so no save
// dialog is ever asked.
TEST_F(WindowTest, ModifiedPromptCancelAndNo) {
    window->startWith(QString());
    window->show();
    window->document().setModified(true);

    ui.answer(mrCancel);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(ui.questions().size(), 1);
    const auto& question = ui.questions()[0];
    EXPECT_EQ(question.text, kModifiedQuestion);
    // Buttons come in the order Yes, No, Cancel; index 0 (Yes) is the default and index 2 (Cancel)
    // is the cancel button.
    EXPECT_EQ(question.buttons, (QList<MessageButton>{MessageButton::Yes, MessageButton::No, MessageButton::Cancel}));
    EXPECT_EQ(question.defaultIndex, 0);
    EXPECT_EQ(question.cancelIndex, 2);

    ui.answer(mrNo);
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(ui.fileQuestions().isEmpty());
}

// Yes on a document without a file name opens a Save dialog; cancelling that dialog stops the
// close and leaves the document modified.
TEST_F(WindowTest, ModifiedPromptYesOnANeverSavedDocumentAsksForANameAndCancellingKeepsTheWindow) {
    window->startWith(QString());
    window->show();
    window->document().setModified(true);
    // Both replies are set before close because a single close asks twice: first the question,
    // then the file name.
    ui.answer(mrYes);
    ui.cancelFile();
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(ui.fileQuestions().size(), 1);
    EXPECT_EQ(ui.fileQuestions()[0].kind, FileQuestion::Kind::Save);
    EXPECT_TRUE(window->document().modified());

    // Yes with a name saves and lets the window close.
    ui.answer(mrYes);
    // With a name given, the save succeeds and the close goes through.
    ui.answerFile(document(QStringLiteral("closing.lbx")));
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(QFileInfo::exists(document(QStringLiteral("closing.lbx"))));
}

TEST_F(WindowTest, SavesAndReopensADocument) {
    window->startWith(QString());
    window->document().setSheetName(QStringLiteral("表のラベル"));
    window->document().setCurrentLabelNo(1);
    const QString file = document(QStringLiteral("アルバム.lbx"));
    // The first save of an unnamed document asks for a name, so the reply is set before triggering
    // the action.
    ui.answerFile(file);
    window->action(QStringLiteral("actSave"))->trigger();

    ASSERT_EQ(ui.fileQuestions().size(), 1);
    const FileQuestion& question = ui.fileQuestions()[0];
    // Only the program's own type is offered for saving.
    EXPECT_EQ(question.filter, QStringLiteral("ぽれみデータ(*.lbx)|*.lbx|すべてのファイル(*.*)|*.*"));
    EXPECT_EQ(question.defaultExtension, QStringLiteral("lbx"));
    // The save dialog asks before replacing an existing file.
    EXPECT_TRUE(question.overwritePrompt);
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ぽれみ - アルバム.lbx"));
    EXPECT_FALSE(window->document().modified());

    // A second save writes to the same file without asking.
    window->document().setModified(true);
    // The document now has a name, so saving writes straight to it and the file question count
    // stays at 1.
    window->action(QStringLiteral("actSave"))->trigger();
    EXPECT_EQ(ui.fileQuestions().size(), 1);
    EXPECT_FALSE(window->document().modified());

    // The document was just saved, so starting a new one asks nothing and returns true.
    ASSERT_TRUE(window->newDocument());
    EXPECT_EQ(window->windowTitle(), kNewTitle);
    EXPECT_NE(window->document().sheetName(), QStringLiteral("表のラベル"));
    // Sheet name and current label number come back from the file, proving both were written.
    ASSERT_TRUE(window->openDocument(file));
    EXPECT_EQ(window->document().sheetName(), QStringLiteral("表のラベル"));
    EXPECT_EQ(window->document().currentLabelNo(), 1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ぽれみ - アルバム.lbx"));
    EXPECT_EQ(window->fileName(), file);
    EXPECT_TRUE(ui.questions().isEmpty());
}

// Whether a wizard text keeps its class depends on the special-menu setting at save time, not when
// the object was made.
TEST_F(WindowTest, WizardTextsBecomePlainTextOnSaveUnlessTheSpecialMenuIsOn) {
    window->startWith(QString());
    // Sets the special-menu setting, writes one wizard text onto face 0, saves under the given
    // name, reads the file into a separate document and returns the class name of its only object,
    // or an empty string when the count is not 1.
    const auto storedClass = [this](const QString& name, bool special) {
        setting::write(setting::EnableSpecialMenu, special);
        OwnedObjectList objects;
        auto wizard = std::make_unique<TLOWizardText>();
        wizard->setRect({10, 10, 300, 100});
        wizard->setText({QStringLiteral("題")});
        wizard->setWizInputCaption(QStringLiteral("タイトル"));
        objects.add(std::move(wizard));
        window->document().saveLabelObjects(0, objects.list());
        window->document().setModified(true);
        EXPECT_TRUE(saveAs(name));
        // Reads the file into a document of its own so the window's in-memory objects cannot
        // affect the result.
        TLabelData reopened(nullptr);
        reopened.loadFromFile(document(name));
        OwnedObjectList read;
        reopened.loadLabelObjects(0, read.list());
        return read.count() == 1 ? read.item(0)->classInfo().name() : QString();
    };
    EXPECT_EQ(storedClass(QStringLiteral("plain.lbx"), false), QStringLiteral("TLOText"));
    EXPECT_EQ(storedClass(QStringLiteral("special.lbx"), true), QStringLiteral("TLOWizardText"));
}

// After saving a.lbx, the open dialog is the second file question (index 1) and starts in a.lbx's
// folder; cancelling it makes openDocument return false.
TEST_F(WindowTest, OpenDialogOffersTheDocumentsAndStartsInTheLastFolder) {
    window->startWith(QString());
    ASSERT_TRUE(saveAs(QStringLiteral("a.lbx")));
    ui.cancelFile();
    EXPECT_FALSE(window->openDocument());
    ASSERT_EQ(ui.fileQuestions().size(), 2);
    const FileQuestion& question = ui.fileQuestions()[1];
    EXPECT_EQ(question.kind, FileQuestion::Kind::Open);
    EXPECT_EQ(question.filter, QStringLiteral("ぽれみデータ(*.lbx)|*.lbx|すべてのファイル(*.*)|*.*"));
    EXPECT_EQ(question.folder, QFileInfo(document(QStringLiteral("a.lbx"))).absolutePath());
}

TEST_F(WindowTest, AnInvalidCommandLineFileShowsTheOpenErrorThenANewDocument) {
    const QString file = document(QStringLiteral("not-a-label.lbx"));
    QFile junk(file);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is not a label document");
    junk.close();
    // Put into the recent files first so the test can see a failed open remove it.
    window->recentFiles().add(file);

    // The open fails, the error is shown once, and the window falls back to a new document with no
    // file name.
    window->startWith(file);
    EXPECT_EQ(ui.texts(), QStringList{openError(file)});
    EXPECT_EQ(window->windowTitle(), kNewTitle);
    ASSERT_NE(window->document().paper(), nullptr);
    EXPECT_TRUE(window->fileName().isEmpty());
    // A file that failed to open leaves the recent files.
    EXPECT_FALSE(window->recentFiles().items().contains(file));
}

TEST_F(WindowTest, AFailedOpenLeavesTheOpenDocumentAsItWas) {
    window->startWith(QString());
    window->document().setSheetName(QStringLiteral("残るシート"));
    ASSERT_TRUE(saveAs(QStringLiteral("kept.lbx")));
    const QString missing = document(QStringLiteral("missing.lbx"));
    // A failed open shows the error and changes nothing: sheet name, file name and title stay
    // those of kept.lbx.
    EXPECT_FALSE(window->openDocument(missing));
    EXPECT_EQ(ui.texts(), QStringList{openError(missing)});
    EXPECT_EQ(window->document().sheetName(), QStringLiteral("残るシート"));
    EXPECT_EQ(window->fileName(), document(QStringLiteral("kept.lbx")));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ぽれみ - kept.lbx"));
}

TEST_F(WindowTest, AFailedSaveKeepsTheNameAndTellsTheUser) {
    window->startWith(QString());
    ASSERT_TRUE(saveAs(QStringLiteral("first.lbx")));
    window->document().setModified(true);
    // A path in a folder that does not exist makes the write fail, so saveAs returns false.
    EXPECT_FALSE(saveAs(QStringLiteral("no-such-folder/second.lbx")));
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("データの保存に失敗しました")});
    // The earlier name, the modified flag and the top recent entry all stay as they were before
    // the failed save.
    EXPECT_EQ(window->fileName(), document(QStringLiteral("first.lbx")));
    EXPECT_TRUE(window->document().modified());
    EXPECT_EQ(window->recentFiles().items().value(0), document(QStringLiteral("first.lbx")));
}

// Of several dropped files only the first is opened; the new document is unmodified, so no save
// question comes first.
TEST_F(WindowTest, OnlyTheFirstDroppedFileIsOpened) {
    window->startWith(QString());
    window->document().setSheetName(QStringLiteral("一つ目"));
    ASSERT_TRUE(saveAs(QStringLiteral("one.lbx")));
    window->document().setSheetName(QStringLiteral("二つ目"));
    ASSERT_TRUE(saveAs(QStringLiteral("two.lbx")));
    ASSERT_TRUE(window->newDocument());

    window->openDroppedFiles({QUrl::fromLocalFile(document(QStringLiteral("one.lbx"))),
                              QUrl::fromLocalFile(document(QStringLiteral("two.lbx")))});
    EXPECT_EQ(window->fileName(), document(QStringLiteral("one.lbx")));
    EXPECT_EQ(window->document().sheetName(), QStringLiteral("一つ目"));
    EXPECT_TRUE(ui.questions().isEmpty());
}

// The most recently opened or saved file goes first: a.lbx is opened after b.lbx was saved, so
// a.lbx leads; both share one folder, so recentFolders has one entry.
TEST_F(WindowTest, RecentFilesMenuKeepsTheOrderAndClears) {
    window->startWith(QString());
    ASSERT_TRUE(saveAs(QStringLiteral("a.lbx")));
    ASSERT_TRUE(saveAs(QStringLiteral("b.lbx")));
    ASSERT_TRUE(window->openDocument(document(QStringLiteral("a.lbx"))));
    EXPECT_EQ(window->recentFiles().items(), (QStringList{document(QStringLiteral("a.lbx")), document(QStringLiteral("b.lbx"))}));
    EXPECT_EQ(window->recentFolders().items(), QStringList{QFileInfo(document(QStringLiteral("a.lbx"))).absolutePath()});

    auto* recent = window->findChild<QMenu*>(QStringLiteral("RecentFilesMenu"));
    ASSERT_NE(recent, nullptr);
    EXPECT_TRUE(recent->menuAction()->isEnabled());
    // Entries are numbered from &0 and show the full path, followed by a separator and the clear
    // entry.
    EXPECT_EQ(menuTexts(recent), (QStringList{QStringLiteral("&0 ") + document(QStringLiteral("a.lbx")),
                                             QStringLiteral("&1 ") + document(QStringLiteral("b.lbx")),
                                             QStringLiteral("-"), QStringLiteral("履歴の消去")}));

    // Choosing an entry opens it and moves it to the top.
    recent->actions()[2]->trigger();
    EXPECT_EQ(window->fileName(), document(QStringLiteral("b.lbx")));
    EXPECT_EQ(menuTexts(recent).value(0), QStringLiteral("&0 ") + document(QStringLiteral("b.lbx")));

    // Finds the clear entry by its caption; if the caption appeared twice, the last match would be
    // used.
    QAction* clear = nullptr;
    for (QAction* action : recent->actions())
        if (action->text() == QStringLiteral("履歴の消去")) clear = action;
    ASSERT_NE(clear, nullptr);
    clear->trigger();
    EXPECT_TRUE(window->recentFiles().items().isEmpty());
    EXPECT_TRUE(menuTexts(recent).isEmpty());
    // Once the list is empty, the submenu shows nothing and its menu-bar action is disabled.
    EXPECT_FALSE(recent->menuAction()->isEnabled());
}

// An empty QKeySequence in a row means the action must have no shortcut at all.
TEST_F(WindowTest, CommandsCarryTheirCaptionsAndShortcuts) {
    struct Row {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
        bool enabled;
    };
    const Row rows[] = {
        {"actNew", "新規作成(&N)...", QKeySequence(Qt::CTRL | Qt::Key_N), true},
        {"actOpen", "開く(&O)...", QKeySequence(Qt::CTRL | Qt::Key_O), true},
        {"actSave", "保存(&S)", QKeySequence(Qt::CTRL | Qt::Key_S), true},
        {"actSaveAs", "名前を付けて保存(&A)...", {}, true},
        {"actExport", "他形式保存(&H)...", {}, true},
        {"actExit", "ぽれみの終了(&X)", {}, true},
        {"actHelp", "ぽれみの使い方(&C)", {}, true},
        {"actEnvironment", "環境設定(&E)...", {}, true},
        {"actImportPaper", "ユーザー用紙情報の取り込み(&I)...", {}, true},
        {"actExportPaper", "ユーザー用紙情報の保存(&Y)...", {}, true},
        {"actPrint", "印刷(&P)...", QKeySequence(Qt::CTRL | Qt::Key_P), true},
        {"actPrinterSetup", "プリンタ設定(&R)...", {}, true},
        {"actTemplate", "ラベルテンプレートの呼び出し(&T)...", {}, true},
        {"actNewWizard", "新規作成ウイザード(&W)...", {}, true},
        {"actQelEditTemplate", "テンプレートから(&T)", {}, true},
        {"actQelEditInput", "文字入力(&T)", {}, true},
        {"actSelectPaper", "用紙選択(&L)...", {}, true},
        {"actCSVSelect", "CSVファイルの選択(&F)...", {}, true},
        {"actCSVView", "CSVデータの一覧(&V)...", {}, true},
        {"actQelEditFree", "自由に編集(&F)", {}, true},
        {"actUpdatePaper", "用紙情報の自動更新(&U)...", {}, true},
    };
    for (const Row& row : rows) {
        // Names the row in any failure message, since all rows share the same checks.
        SCOPED_TRACE(row.name);
        QAction* action = window->action(QString::fromLatin1(row.name));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8(row.caption));
        EXPECT_EQ(action->shortcut(), row.shortcut);
        EXPECT_EQ(action->isEnabled(), row.enabled);
        EXPECT_TRUE(action->isVisible());
    }
    // The special commands show only with the special menu; no home page is configured here.
    EXPECT_FALSE(window->action(QStringLiteral("actAdvancedPaper"))->isVisible());
    // No home page is configured in this fixture, so its command stays hidden.
    EXPECT_FALSE(window->action(QStringLiteral("actHomepage"))->isVisible());
    // The special menu setting is read when the window is built, so a new window is made before
    // checking the special command.
    setting::write(setting::EnableSpecialMenu, true);
    makeWindow();
    EXPECT_TRUE(window->action(QStringLiteral("actAdvancedURL"))->isVisible());

    QStringList menus;
    // Top-level menu captions in menu-bar order.
    for (QAction* menu : window->menuBar()->actions()) menus << menu->text();
    EXPECT_EQ(menus, (QStringList{QStringLiteral("ファイル(&F)"), QStringLiteral("モード(&M)"), QStringLiteral("ツール(&T)"),
                                  QStringLiteral("ヘルプ(&H)")}));
}

// The record list binds a merge file first when none is bound.
TEST_F(WindowTest, TheRecordListBindsAFileFirst) {
    window->startWith(QString());
    const QString csv = document(QStringLiteral("list.csv"));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Three CRLF-terminated lines, which the record list is expected to show as 3 records.
    file.write("a\r\nb\r\nc\r\n");
    file.close();
    // Remembered so the check below can count only the file question that binding the CSV asks.
    const qsizetype asked = ui.fileQuestions().size();
    ui.answerFile(csv);
    int shownRecords = -1;
    // Triggering the action blocks inside the modal record list; a zero-delay timer runs once that
    // dialog's event loop starts, reads it, then rejects it so trigger returns. An ASSERT failure
    // here only leaves the lambda.
    QTimer::singleShot(0, [&shownRecords] {
        auto* list = qobject_cast<TfrmInsertionController*>(QApplication::activeModalWidget());
        ASSERT_NE(list, nullptr);
        list->sortBy(0, true);
        // Takes the text after the '/' in the status label as the record count; a status such as
        // "x / 3" gives 3.
        shownRecords = list->findChild<QLabel*>(QStringLiteral("Status"))->text().split(u'/').value(1).trimmed().toInt();
        list->reject();
    });
    window->action(QStringLiteral("actCSVView"))->trigger();
    EXPECT_EQ(ui.fileQuestions().size(), asked + 1);
    // The chosen CSV stays bound to the document after the list closes.
    EXPECT_EQ(window->document().csvFile(), csv);
    EXPECT_EQ(shownRecords, 3);
}

TEST_F(WindowTest, AMissingPrinterIsToldInTheStatusBarWithoutAQuestion) {
    // The printer check passes even with no default printer; the outcome is shown only as a
    // status-bar label on the next window.
    module->frame().setExecuteCondition(ExecuteCondition::ecNeedPrinter);
    module->frame().setDefaultPrinterProbe([] { return false; });
    ASSERT_TRUE(module->frame().checkExecuteConditions());
    makeWindow();
    auto* status = window->findChild<QLabel*>(QStringLiteral("PrinterStatus"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), QStringLiteral("通常使うプリンタがセットされていません"));
    EXPECT_FALSE(status->text().contains(QStringLiteral("コントロールパネル")));
    EXPECT_TRUE(ui.questions().isEmpty());

    // With a default printer, the next window has no printer status label at all.
    module->frame().setDefaultPrinterProbe([] { return true; });
    ASSERT_TRUE(module->frame().checkExecuteConditions());
    makeWindow();
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("PrinterStatus")), nullptr);
}

TEST_F(WindowTest, WindowPositionIsRemembered) {
    window->show();
    // normalGeometry is compared because it excludes maximised or minimised states; closing stores
    // it and the next window restores it.
    window->setGeometry(40, 50, 720, 600);
    const QRect placed = window->normalGeometry();
    window->close();
    makeWindow();
    EXPECT_EQ(window->normalGeometry(), placed);
}

// ---- the screen protocol ---------------------------------------------------------------

// A screen that counts what it is asked to do; stores are counted for every screen together,
// since a screen that is switched away is gone.
class CountingScreen final : public Screen {
public:
    // stores refers to the fixture's counter, which lives longer than any screen the window
    // creates.
    CountingScreen(ScreenKind kind, int& stores) : kind_(kind), stores_(stores) {}
    ScreenKind kind() const override { return kind_; }
    void load(TLabelData&) override { ++loads; }
    bool store(TLabelData& document) override {
        ++stores_;
        document.setModified(true);
        return true;
    }
    bool isModified() const override { return modified; }
    // Clears the flag the window checks before storing, so a second storeScreen finds nothing to
    // write.
    void markSaved() override { modified = false; }

    bool modified = false;
    int loads = 0;

private:
    ScreenKind kind_;
    int& stores_;
};

class ScreenProtocol : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Every screen the window creates is a CountingScreen sharing the fixture's store counter.
        window->setScreenFactory([this](ScreenKind kind, EditorContext&) { return std::make_unique<CountingScreen>(kind, stores); });
        window->startWith(QString());
    }
    // Yields null if the hosted screen is not a CountingScreen.
    CountingScreen* screen() const { return dynamic_cast<CountingScreen*>(window->hostedScreen()); }

    int stores = 0;
};

TEST_F(ScreenProtocol, ShowingTheShownScreenAgainKeepsItAndItsEdits) {
    ASSERT_TRUE(window->showScreen(ScreenKind::FreeDesign));
    CountingScreen* shown = screen();
    ASSERT_NE(shown, nullptr);
    shown->modified = true;
    // Asking for the screen already shown returns false, keeps the same instance with its unsaved
    // edits and stores nothing.
    EXPECT_FALSE(window->showScreen(ScreenKind::FreeDesign));
    EXPECT_EQ(screen(), shown);
    EXPECT_TRUE(shown->modified);
    EXPECT_EQ(stores, 0);
}

TEST_F(ScreenProtocol, AStoreThatWroteIsNotRepeated) {
    ASSERT_TRUE(window->showScreen(ScreenKind::FreeDesign));
    screen()->modified = true;
    // The first call stores and marks the screen saved; the second finds it unmodified, so the
    // counter stays at 1 while the document stays modified.
    window->storeScreen();
    window->storeScreen();
    EXPECT_EQ(stores, 1);
    EXPECT_FALSE(screen()->modified);
    EXPECT_TRUE(window->document().modified());
}

TEST_F(ScreenProtocol, SwitchingStoresTheOldScreenButNotOntoANewPaper) {
    ASSERT_TRUE(window->showScreen(ScreenKind::FreeDesign));
    screen()->modified = true;
    // Switching to another kind stores the modified screen once before replacing it.
    ASSERT_TRUE(window->showScreen(ScreenKind::Template));
    EXPECT_EQ(stores, 1);

    // After a new paper the screen's objects belong to the old face.
    screen()->modified = true;
    const TPapersV2& papers = module->papers();
    const TPaperInfo& other = papers.getPaper(papers.indexOfPaper(QStringLiteral("サンワサプライ LB-CDRJP")));
    // After a paper change the old screen's objects belong to the old faces, so they are dropped
    // instead of stored and the window goes back to the menu screen.
    window->applyPaper(other, nullptr, nullptr, true);
    EXPECT_EQ(stores, 1);
    EXPECT_EQ(window->document().paper()->paperName(), other.paperName());
    EXPECT_EQ(window->hostedScreen()->kind(), ScreenKind::Menu);
    EXPECT_FALSE(window->justSwitched());
}

TEST_F(ScreenProtocol, OpenReloadsTheShownFreeDesignScreenWithoutStoringIt) {
    ASSERT_TRUE(saveAs(QStringLiteral("x.lbx")));
    ASSERT_TRUE(window->showScreen(ScreenKind::FreeDesign));
    CountingScreen* shown = screen();
    const int loads = shown->loads;
    // Opening keeps the same free-design screen and loads it again from the opened document; its
    // pending edits are not stored.
    ASSERT_TRUE(window->openDocument(document(QStringLiteral("x.lbx"))));
    EXPECT_EQ(screen(), shown);
    EXPECT_EQ(shown->loads, loads + 1);
    EXPECT_EQ(stores, 0);
}

// ---- export -----------------------------------------------------------

TEST_F(WindowTest, ExportsTheCurrentLabelInTheChosenFormat) {
    window->startWith(QString());
    test::putBarcode(window->document(), 0);
    struct Row {
        int filter;
        const char* name;
        QByteArray signature;
    };
    // The filter index picks the format; each written file must begin with that format's signature
    // bytes.
    const Row rows[] = {{1, "label.bmp", "BM"}, {2, "label.jpg", "\xff\xd8\xff"}, {3, "label.png", "\x89PNG"}};
    // Face 0's geometry gives the expected picture width below.
    const TFaceInfo face = window->document().paper()->getFaceInfo(0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = document(QString::fromLatin1(row.name));
        ui.answerFile(file, row.filter);
        window->exportLabel();
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(written.readAll().startsWith(row.signature));
        const QImage picture(file);
        ASSERT_FALSE(picture.isNull());
        // The real size at 96 dpi.
        EXPECT_NEAR(picture.width(), (face.outerRect().right - face.outerRect().left) * 96 / 254, 1);
        // The top-left corner lies outside the round face, so it stays white.
        EXPECT_EQ(qGray(picture.pixel(0, 0)), 255);  // outside the round face
    }
    // The first export's dialog offers bmp as the default extension.
    EXPECT_EQ(ui.fileQuestions().value(0).defaultExtension, QStringLiteral("bmp"));
}

TEST_F(WindowTest, UserPapersGoOutToABackupAndComeBack) {
    TPapersV2& papers = module->papers();
    // A copy of the first paper, renamed and made writable, so it counts as a user paper and goes
    // into the backup.
    auto mine = papers.getPaper(0).clone();
    mine->setPaperName(QStringLiteral("私の用紙"));
    mine->setReadOnly(false);
    papers.savePaper(*mine);
    const QString backup = document(QStringLiteral("mine.ppb"));

    ui.answerFile(backup);
    window->exportUserPapers();
    EXPECT_EQ(ui.fileQuestions().value(0).title, QStringLiteral("ユーザー用紙情報の保存"));
    EXPECT_EQ(ui.fileQuestions().value(0).defaultExtension, QStringLiteral("ppb"));
    EXPECT_TRUE(QFileInfo::exists(backup));

    // Deleted before the import, so finding it again proves it came from the backup.
    papers.deletePaper(papers.indexOfPaper(QStringLiteral("私の用紙")));
    ui.answerFile(backup);
    window->importUserPapers();
    EXPECT_GE(papers.indexOfPaper(QStringLiteral("私の用紙")), 0);
    // Export and import each report success, in that order.
    EXPECT_EQ(ui.texts(), (QStringList{QStringLiteral("ユーザー用紙情報を保存しました"), QStringLiteral("ユーザー用紙情報を取り込みました")}));
}

TEST_F(WindowTest, ThumbnailOfADocumentIsItsCurrentLabel) {
    window->startWith(QString());
    test::putBarcode(window->document(), 0);
    ASSERT_TRUE(saveAs(QStringLiteral("thumb.lbx")));
    const QString png = document(QStringLiteral("thumb.png"));
    EXPECT_EQ(runThumbnailCommand({document(QStringLiteral("thumb.lbx")), png, QStringLiteral("128")}), 0);
    const QImage picture(png);
    ASSERT_FALSE(picture.isNull());
    // The longer side of the thumbnail equals the requested size, 128.
    EXPECT_EQ(std::max(picture.width(), picture.height()), 128);
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) dark += qGray(picture.pixel(x, y)) < 80;
    // More than 20 pixels darker than grey 80 show the barcode was drawn.
    EXPECT_GT(dark, 20);

    struct Row {
        QStringList arguments;
    };
    // A source that is not a document, a size of 0 and a missing output path must each throw and
    // leave no x.png behind.
    const Row bad[] = {{{document(QStringLiteral("thumb.png")), document(QStringLiteral("x.png"))}},
                       {{document(QStringLiteral("thumb.lbx")), document(QStringLiteral("x.png")), QStringLiteral("0")}},
                       {{document(QStringLiteral("thumb.lbx"))}}};
    for (const Row& row : bad) {
        SCOPED_TRACE(row.arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_THROW(runThumbnailCommand(row.arguments), Exception);
        EXPECT_FALSE(QFileInfo::exists(document(QStringLiteral("x.png"))));
    }
}

}  // namespace
}  // namespace poremi

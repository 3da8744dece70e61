// The template step, the text-input step, the template recall and the new-document wizard as a
// user goes through them, offscreen, on a template collection made in the program folder.

#include "app/screens/free_screen.h"
#include "app/screens/input_screen.h"
#include "app/screens/new_document_wizard.h"
#include "app/screens/template_browser.h"
#include "app/screens/template_recall_dialog.h"
#include "app/screens/template_screen.h"
#include "app/screens/wizard_text_input.h"
#include "core/settings.h"
#include "music/music_info.h"
#include "objects/wizard_text.h"
#include "paper/dialogs/paper_select_dialog.h"
#include "templates/template_list.h"
#include "app/module/class_registration.h"
#include "app/screens/model/default_paper.h"
#include "app/screens/print_from_window.h"
#include "base/text_codec.h"
#include "print/dialog/print_dialog.h"
#include "tests/poremi_app/outline_scan.h"
#include "tests/poremi_app/ripped_disc.h"
#include "tests/poremi_app/tagged_audio_folder.h"
#include "tests/poremi_app/window_fixture.h"
#include "tests/support/modal_answer.h"

#include <QtGui/QScreen>
#include <QtTest/QTest>

#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

namespace poremi {
namespace {

// The exact question text, with its CRLF line break, that the recall test compares against every
// message shown by the scripted interface.
const QString kRecallQuestion = QStringLiteral("このラベルのデータをすべて削除してからテンプレートを呼出します。\r\nよろしいですか？");

// A window fixture that builds a template collection in the program folder and reads a face's
// texts back from the document.
class TemplateScreens : public test::WindowTest {
protected:
    // The title object's top edge, kept here so the print test looks for ink in the same box the
    // template put the title in.
    static constexpr int kTitleTop = 300;

    // The folder the template step reads; the missing-collection test expects this path to appear
    // in its warning.
    QString collection() const { return root + QStringLiteral("/program/Data/Template"); }

    // Two genres for the first face of the paper (the document's when none is given); the first
    // holds one template of that paper with a title and the first two track titles.
    void makeCollection(const TPaperInfo* forPaper = nullptr) {
        // With no paper given, the collection matches the open document's paper, so the document
        // must already exist (startWith runs first in every test).
        const TPaperInfo& paper = forPaper ? *forPaper : *window->document().paper();
        // The face type of face 0 names the Template.dat section; a section under any other name
        // gives the step no genres, as AFaceTypeWithoutGenresHasNoTemplates shows.
        const QString type = faceTypeName(paper, 0);
        // Both genre folders are created, but only Pops gets a template, so the step lists two
        // genres and one thumbnail.
        QDir(collection()).mkpath(QStringLiteral("Pops"));
        QDir(collection()).mkpath(QStringLiteral("Rock"));
        QFile index(collection() + QStringLiteral("/Template.dat"));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        // Name and Dir are parallel comma lists: the first display name goes with Pops and the
        // second with Rock, in CRLF lines.
        index.write(QStringLiteral("[%1]\r\nName=ポップス,ロック\r\nDir=Pops,Rock\r\n").arg(type).toUtf8());
        index.close();
        // A document separate from the window, used only to write the template file.
        TLabelData data(nullptr);
        data.changePaper(paper);
        data.setSeparatelyDesign(true);
        OwnedObjectList objects;
        // Two wizard texts, 150 high and 800 wide: the title at kTitleTop and the track titles at
        // 600. From their captions the template step counts one album item and two track items
        // (see the expected field-count line).
        for (const auto& [caption, top] : {std::pair{QStringLiteral("タイトル"), kTitleTop}, std::pair{QStringLiteral("曲名1～2"), 600}}) {
            auto text = std::make_unique<TLOWizardText>();
            // The rectangle is left, top, right, bottom in face units; the print test's ink window
            // reads the same box.
            text->setRect({200, top, 1000, top + 150});
            // The placeholder stays on the face until the text-input step fills the field, so a
            // freshly laid template reads as two of it.
            text->setText({QStringLiteral("見本")});
            // Enabled so the text-input step offers the object as a field, with the caption as its
            // label.
            text->setWizInputEnable(true);
            text->setWizInputCaption(caption);
            objects.add(std::move(text));
        }
        // Only face 0 gets objects.
        data.saveLabelObjects(0, objects.list());
        // The file's base name becomes the thumbnail text. Because it is in Pops, the first genre,
        // chooseTemplate(0) picks it.
        data.saveToFile(collection() + QStringLiteral("/Pops/夏.lbx"));
    }

    // One album title and two tracks; filling the panel puts the title in field 0 and the track
    // titles, joined by a space, in field 1.
    static TMusicInfo album() {
        TMusicInfo music;
        music.setTitle(QStringLiteral("夏のアルバム"));
        music.add({QString(), QStringLiteral("海"), QString(), 100});
        music.add({QString(), QStringLiteral("空"), QString(), 100});
        return music;
    }

    // The text-input step after the collection's template was chosen on the template step.
    TfrmQelInput* inputStepOnTheTemplate() {
        window->startWith(QString());
        makeCollection();
        // The template step must lay a template before the input step opens; otherwise the panel
        // has no fields.
        window->action(QStringLiteral("actQelEditTemplate"))->trigger();
        qobject_cast<TfrmQelTemplate*>(window->hostedScreen())->chooseTemplate(0);
        window->action(QStringLiteral("actQelEditInput"))->trigger();
        return qobject_cast<TfrmQelInput*>(window->hostedScreen());
    }

    // Loads face objects into a fresh list and joins each text object's lines with '|'. Other
    // objects, such as a barcode, are skipped, so a face holding only a barcode gives an empty
    // list. Entries follow the stored order.
    QStringList faceTexts(TLabelData& document, int face) {
        OwnedObjectList objects;
        document.loadLabelObjects(face, objects.list());
        QStringList texts;
        for (TDrawObject* object : objects.items())
            if (auto* text = dynamic_cast<TLOText*>(object)) texts << text->text().join(u'|');
        return texts;
    }
};

TEST_F(TemplateScreens, TheTemplateStepLaysTheChosenTemplateAndTheInputStepFillsIt) {
    window->startWith(QString());
    makeCollection();
    window->action(QStringLiteral("actQelEditTemplate"))->trigger();
    auto* step = qobject_cast<TfrmQelTemplate*>(window->hostedScreen());
    ASSERT_NE(step, nullptr);
    // Both genres come from the Template.dat section for this face type.
    EXPECT_EQ(step->genres()->count(), 2);
    EXPECT_FALSE(step->genres()->isHidden());
    EXPECT_TRUE(step->warning()->isHidden());
    ASSERT_EQ(step->thumbnails()->count(), 1);
    EXPECT_EQ(step->thumbnails()->item(0)->text(), QStringLiteral("夏"));
    // Next stays disabled until a template is chosen.
    EXPECT_FALSE(step->nextButton()->isEnabled());

    step->chooseTemplate(0);
    // The counts come from the captions: "タイトル" counts as one album item and "曲名1～2" as two track
    // items.
    EXPECT_EQ(step->fieldCount()->text(), QStringLiteral("曲名2項目  アーティスト名0項目  アルバム名1項目"));
    ASSERT_TRUE(step->nextButton()->isEnabled());
    step->nextButton()->click();
    auto* input = qobject_cast<TfrmQelInput*>(window->hostedScreen());
    ASSERT_NE(input, nullptr);
    // Leaving the step lays the template into the open document, so both placeholders are now on
    // face 0.
    EXPECT_EQ(faceTexts(window->document(), 0), (QStringList{QStringLiteral("見本"), QStringLiteral("見本")}));

    TfrmQelWizardTextInput& panel = input->panel();
    ASSERT_EQ(panel.fieldCount(), 2);
    // Frontmost first: the title was stored in front.
    EXPECT_EQ(panel.captionLabel(0)->text(), QStringLiteral("タイトル"));
    EXPECT_EQ(panel.captionLabel(0)->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    panel.fillFromMusicInfo(album());
    // Both track titles go into the single track field, separated by one space.
    EXPECT_EQ(static_cast<QLineEdit*>(panel.field(1))->text(), QStringLiteral("海 空"));
    // An emptied field keeps the object's size with one blank.
    auto* title = static_cast<QLineEdit*>(panel.field(0));
    // Clearing the text, marking it modified and emitting editingFinished reproduces what a user's
    // edit leaves behind.
    title->clear();
    title->setModified(true);
    emit title->editingFinished();
    // Switching to the free-design screen writes the fields back into the document.
    window->action(QStringLiteral("actQelEditFree"))->trigger();
    // In stored order the track titles come first. The cleared title is written as one blank, not
    // as an empty string.
    EXPECT_EQ(faceTexts(window->document(), 0), (QStringList{QStringLiteral("海 空"), QStringLiteral(" ")}));

    // Back on the text-input step the blank reads as empty.
    window->action(QStringLiteral("actQelEditInput"))->trigger();
    auto* again = qobject_cast<TfrmQelInput*>(window->hostedScreen());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(static_cast<QLineEdit*>(again->panel().field(0))->text(), QString());
}

// With no collection folder, the step shows a warning naming that folder; its Reload button finds
// the collection once it exists, without leaving the step.
TEST_F(TemplateScreens, AMissingCollectionNamesItsFolderAndReloadFindsIt) {
    window->startWith(QString());
    window->action(QStringLiteral("actQelEditTemplate"))->trigger();
    auto* step = qobject_cast<TfrmQelTemplate*>(window->hostedScreen());
    ASSERT_NE(step, nullptr);
    EXPECT_FALSE(step->warning()->isHidden());
    const QString warning = step->warning()->findChild<QLabel*>()->text();
    EXPECT_TRUE(warning.contains(root + QStringLiteral("/program/Data/Template"))) << warning.toStdString();
    // The missing-collection text is not the disc-related message.
    EXPECT_FALSE(warning.contains(QStringLiteral("ＣＤを正しく"))) << warning.toStdString();
    EXPECT_EQ(step->thumbnails()->count(), 0);

    makeCollection();
    step->warning()->findChild<QPushButton*>(QStringLiteral("ReloadButton"))->click();
    EXPECT_TRUE(step->warning()->isHidden());
    EXPECT_EQ(step->thumbnails()->count(), 1);
}

// The index exists but has no section for this paper's face type. The step therefore shows the
// no-templates line, not the missing-collection warning, and hides and disables the genre list.
TEST_F(TemplateScreens, AFaceTypeWithoutGenresHasNoTemplates) {
    window->startWith(QString());
    // Creates the collection folder itself with no genre folders in it.
    QDir(collection()).mkpath(QStringLiteral("."));
    QFile index(collection() + QStringLiteral("/Template.dat"));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[SomeOtherFace]\r\nName=A\r\nDir=A\r\n");
    index.close();
    window->action(QStringLiteral("actQelEditTemplate"))->trigger();
    auto* step = qobject_cast<TfrmQelTemplate*>(window->hostedScreen());
    ASSERT_NE(step, nullptr);
    EXPECT_TRUE(step->warning()->isHidden());
    EXPECT_FALSE(step->noTemplates()->isHidden());
    EXPECT_EQ(step->noTemplates()->text(), QStringLiteral("このラベルに対応しているテンプレートはありません"));
    EXPECT_TRUE(step->genres()->isHidden());
    EXPECT_FALSE(step->genres()->isEnabled());
}

// clearAll asks first. Cancel returns false and keeps the fields; Yes empties every field, and
// each field then goes back to the document as one blank.
TEST_F(TemplateScreens, ClearingAllFieldsAsksFirst) {
    TfrmQelInput* input = inputStepOnTheTemplate();
    ASSERT_NE(input, nullptr);
    TfrmQelWizardTextInput& panel = input->panel();
    ui.answer(mrCancel);
    EXPECT_FALSE(panel.clearAll());
    ASSERT_EQ(ui.questions().size(), 1);
    EXPECT_EQ(ui.questions()[0].text, QStringLiteral("すべての項目を削除しても良いですか？"));
    EXPECT_EQ(ui.questions()[0].buttons, (QList<MessageButton>{MessageButton::Yes, MessageButton::Cancel}));
    // The default and cancel indexes both point at the Cancel button.
    EXPECT_EQ(ui.questions()[0].defaultIndex, 1);
    EXPECT_EQ(ui.questions()[0].cancelIndex, 1);
    EXPECT_EQ(static_cast<QLineEdit*>(panel.field(0))->text(), QStringLiteral("見本"));
    ui.answer(mrYes);
    EXPECT_TRUE(panel.clearAll());
    EXPECT_EQ(static_cast<QLineEdit*>(panel.field(0))->text(), QString());
    window->action(QStringLiteral("actQelEditFree"))->trigger();
    EXPECT_EQ(faceTexts(window->document(), 0), (QStringList{QStringLiteral(" "), QStringLiteral(" ")}));
}

TEST_F(TemplateScreens, TheInputStepImportsACueSheetsTextAndAFoldersTags) {
    TfrmQelInput* input = inputStepOnTheTemplate();
    ASSERT_NE(input, nullptr);
    // Reads a row's current text on each call, so the checks below see each import's result.
    const auto field = [input](int row) { return static_cast<QLineEdit*>(input->panel().field(row))->text(); };

    // The cue sheets below are written into root beside the disc image written here.
    ASSERT_TRUE(test::writeDiscImage(root));
    const auto writeCue = [this](const QString& name, const QString& text) {
        QFile out(root + u'/' + name);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        // The sheets are encoded as cp932, so the importer has to decode Japanese titles from that
        // code page.
        out.write(cp932::encode(text));
        return out.fileName();
    };
    // Every %s is dropped, so the sheet has no TITLE lines: the import reports that no CD-TEXT was
    // read and leaves the fields as they were.
    const QString plain = writeCue(QStringLiteral("plain.cue"), QString::fromLatin1(test::kThreeTracks).replace(QStringLiteral("%s"), QString()));
    ui.answerFile(plain);
    EXPECT_FALSE(input->importDiscFile());
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("CD TEXTは読み出せませんでした")});
    EXPECT_EQ(field(0), QStringLiteral("見本"));

    // A disc TITLE plus one track TITLE in place of each %s. Field 1 ends up holding "海" alone.
    const QString withText = writeCue(QStringLiteral("text.cue"), QStringLiteral("TITLE \"夏のアルバム\"\n") +
                                                                      QString::fromLatin1(test::kThreeTracks)
                                                                          .replace(QStringLiteral("%s"), QStringLiteral("    TITLE \"海\"\n")));
    ui.answerFile(withText);
    ASSERT_TRUE(input->importDiscFile());
    // The filter is made of description|pattern pairs separated by '|'.
    EXPECT_EQ(ui.fileQuestions().last().filter, QStringLiteral("キューシート・TOCファイル (*.cue;*.toc)|*.cue;*.toc|すべてのファイル(*.*)|*.*"));
    EXPECT_EQ(field(0), QStringLiteral("夏のアルバム"));
    EXPECT_EQ(field(1), QStringLiteral("海"));

    // A folder of audio files made by other tools.
    const QString music = root + QStringLiteral("/music");
    // ASSERT_NO_FATAL_FAILURE is needed because an ASSERT inside the helper only returns from the
    // helper.
    ASSERT_NO_FATAL_FAILURE(test::makeTaggedAudioFolder(music, {QStringLiteral("v24.mp3"), QStringLiteral("tags.flac")}));
    // Choosing one file imports the whole folder: field 1 gets both files' titles and field 0 the
    // album from v24.mp3.
    ui.answerFile(music + QStringLiteral("/v24.mp3"));
    ASSERT_TRUE(input->importFolder());
    EXPECT_EQ(ui.fileQuestions().last().title, QStringLiteral("パスの選択"));
    EXPECT_EQ(field(0), QStringLiteral("Album 4"));
    EXPECT_EQ(field(1), QStringLiteral("Vier フラックの曲"));
    window->action(QStringLiteral("actQelEditFree"))->trigger();
    EXPECT_EQ(faceTexts(window->document(), 0), (QStringList{QStringLiteral("Vier フラックの曲"), QStringLiteral("Album 4")}));
}

// A fresh document has no template objects, so the panel shows zero fields and its empty message.
TEST_F(TemplateScreens, TheInputPanelSaysSoWhenTheLabelHasNoInputItems) {
    window->startWith(QString());
    window->action(QStringLiteral("actQelEditInput"))->trigger();
    auto* input = qobject_cast<TfrmQelInput*>(window->hostedScreen());
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->panel().fieldCount(), 0);
    EXPECT_FALSE(input->panel().emptyMessage()->isHidden());
    EXPECT_EQ(input->panel().emptyMessage()->text(), QStringLiteral("このテンプレートに入力文字項目はありません"));
}

// Recall asks before replacing the face's design. No returns false and keeps the barcode; Yes
// opens the chooser, lays the chosen template and marks the document modified.
TEST_F(TemplateScreens, RecallAsksBeforeReplacingTheLabelsDesign) {
    window->startWith(QString());
    makeCollection();
    test::putBarcode(window->document(), 0);
    window->loadScreen();
    ui.answer(mrNo);
    EXPECT_FALSE(window->recallTemplate());
    ASSERT_EQ(ui.texts(), QStringList{kRecallQuestion});
    EXPECT_EQ(ui.questions()[0].cancelIndex, 1);
    EXPECT_EQ(ui.questions()[0].defaultIndex, 1);
    // Empty because the barcode is not a text object.
    EXPECT_EQ(faceTexts(window->document(), 0), QStringList());

    ui.answer(mrYes);
    // The handler is registered before recallTemplate runs, because the chooser opens and closes
    // inside that call.
    test::whenShown<TfrmTemplate2>([](TfrmTemplate2& chooser) {
        EXPECT_EQ(chooser.windowTitle(), QStringLiteral("テンプレートの選択"));
        EXPECT_EQ(chooser.pages()->tabText(0), QStringLiteral("テンプレート集"));
        EXPECT_EQ(chooser.pages()->tabText(1), QStringLiteral("保存したファイルから"));
        // OK stays disabled until a collection item is selected.
        EXPECT_FALSE(chooser.okButton()->isEnabled());
        ASSERT_EQ(chooser.collection()->count(), 1);
        chooser.collection()->item(0)->setSelected(true);
        EXPECT_TRUE(chooser.okButton()->isEnabled());
        chooser.okButton()->click();
    });
    EXPECT_TRUE(window->recallTemplate());
    EXPECT_EQ(faceTexts(window->document(), 0), (QStringList{QStringLiteral("見本"), QStringLiteral("見本")}));
    EXPECT_TRUE(window->document().modified());
}

// A chooser built directly for face 0. Its second page lists saved documents of that face type in
// a chosen folder and records each chosen folder in the window's recent folders.
TEST_F(TemplateScreens, TheDocumentPageOffersTheLabelsOfTheFaceTypeInAFolder) {
    window->startWith(QString());
    makeCollection();
    const TemplateFace face = templateFaceOf(*window->document().paper(), 0);
    TfrmTemplate2 chooser(face, window->recentFolders());
    chooser.pages()->setCurrentIndex(1);
    chooser.chooseFolder(collection() + QStringLiteral("/Pops"));
    EXPECT_EQ(chooser.documents()->count(), 1);
    EXPECT_EQ(window->recentFolders().items().value(0), collection() + QStringLiteral("/Pops"));
    chooser.sizes()->setCurrentText(QStringLiteral("200x200"));
    EXPECT_EQ(chooser.documents()->iconSize(), QSize(200, 200));
    // A file answer to the folder browse makes the chooser use that file's folder, the collection
    // root, which holds no label files of its own.
    ui.answerFile(collection() + QStringLiteral("/Template.dat"));
    chooser.browseFolder();
    EXPECT_EQ(chooser.folder(), collection());
    EXPECT_EQ(chooser.documents()->count(), 0);
}

// Rejecting the paper dialog, or rejecting the wizard on either step, returns false and leaves the
// same document object with its title, modified flag and barcode. No question is asked along the
// way.
TEST_F(TemplateScreens, CancellingTheWizardAtAnyStepLeavesTheOpenDocument) {
    window->startWith(QString());
    makeCollection();
    test::putBarcode(window->document(), 0);
    window->document().setModified(true);
    TLabelData* open = &window->document();
    const QString title = window->windowTitle();
    const auto unchanged = [&] {
        EXPECT_EQ(&window->document(), open);
        EXPECT_EQ(window->windowTitle(), title);
        EXPECT_TRUE(window->document().modified());
        OwnedObjectList objects;
        window->document().loadLabelObjects(0, objects.list());
        EXPECT_EQ(objects.count(), 1);
    };

    test::whenShown<TfrmPaperSelect>([](TfrmPaperSelect& paper) { paper.reject(); });
    EXPECT_FALSE(window->newDocumentWizard());
    unchanged();

    // Step 0 cancels after a template is chosen; step 1 cancels after moving on to the text input.
    for (const int cancelAt : {0, 1}) {
        // The wizard opens only after the paper dialog is accepted, so its handler is registered
        // inside the paper handler, before accept.
        test::whenShown<TfrmPaperSelect>([cancelAt](TfrmPaperSelect& paper) {
            test::whenShown<NewDocumentWizard>([cancelAt](NewDocumentWizard& wizard) {
                wizard.templateStep().chooseTemplate(0);
                if (cancelAt == 1) wizard.templateStep().nextButton()->click();
                EXPECT_EQ(wizard.step(), cancelAt);
                wizard.reject();
            });
            paper.accept();
        });
        EXPECT_FALSE(window->newDocumentWizard()) << cancelAt;
        unchanged();
    }
    EXPECT_TRUE(ui.questions().isEmpty());
}

// A completed wizard replaces the document, opens the free-design screen and gives the window its
// title for a new document.
TEST_F(TemplateScreens, TheWizardEndsOnTheFreeDesignScreenWithTheFilledLabel) {
    window->startWith(QString());
    makeCollection();
    test::whenShown<TfrmPaperSelect>([](TfrmPaperSelect& paper) {
        test::whenShown<NewDocumentWizard>([](NewDocumentWizard& wizard) {
            wizard.templateStep().chooseTemplate(0);
            wizard.templateStep().nextButton()->click();
            ASSERT_EQ(wizard.step(), 1);
            wizard.inputStep().panel().fillFromMusicInfo(album());
            wizard.inputStep().findChild<QPushButton*>(QStringLiteral("NextButton"))->click();
        });
        paper.accept();
    });
    ASSERT_TRUE(window->newDocumentWizard());
    auto* free = qobject_cast<TfrmQelFree*>(window->hostedScreen());
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(faceTexts(window->document(), 0), (QStringList{QStringLiteral("海 空"), QStringLiteral("夏のアルバム")}));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ぽれみ - 新規作成"));
}

// The whole road under X: the wizard's paper, a jewel-case front template, the text-input step
// filled from a cue sheet's CD-TEXT, the free-design screen, and the sheet printed to PDF.
// Every step is kept as a picture for people to look at.
TEST_F(TemplateScreens, TheWizardFromPaperToPrintUnderX) {
    // grabWindow needs a real xcb screen, so the test stops outright on other platforms.
    ASSERT_EQ(QGuiApplication::platformName(), u"xcb") << "needs an X server";
    registerAllClasses();
    window->printing().setPrinterList([] { return QStringList(); });
    window->resize(1000, 700);
    window->show();
    window->startWith(QString());
    const QString shots = test::outputFolder() + QStringLiteral("/template_wizard");
    QDir().mkpath(shots);
    // Waits 300 ms so the window can paint, then grabs it from the screen by window id and saves
    // the picture under shots.
    const auto keep = [&shots](QWidget& widget, const char* name) {
        QTest::qWait(300);
        const QImage shot = widget.screen()->grabWindow(widget.winId()).toImage();
        EXPECT_TRUE(shot.save(shots + QLatin1Char('/') + QLatin1String(name)));
    };
    // Before the collection is there, the template step says where it belongs.
    window->action(QStringLiteral("actQelEditTemplate"))->trigger();
    keep(*window, "0_missing_collection.png");
    // Returns to the menu screen before the wizard starts.
    window->action(QStringLiteral("actQelMenu"))->trigger();

    // The collection is made for the cover paper's face type, so the wizard on that paper finds
    // exactly one template.
    const DefaultPaper cover = namedPaper(module->papers(), QStringLiteral("A4 CDケース表紙 2面 (120×120mm)"), false);
    ASSERT_NE(cover.paper, nullptr);
    makeCollection(cover.paper.get());
    ASSERT_TRUE(test::writeDiscImage(root));
    const QString cue = root + QStringLiteral("/disc.cue");
    QFile sheet(cue);
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    // Album title and performer, track 1's title in place of %s and track 2's title after its
    // TRACK line, so the track field reads "海 空".
    sheet.write(cp932::encode(QStringLiteral("TITLE \"夏のアルバム\"\nPERFORMER \"歌手\"\n") +
                              QString::fromLatin1(test::kThreeTracks)
                                  .replace(QStringLiteral("%s"), QStringLiteral("    TITLE \"海\"\n"))
                                  .replace(QStringLiteral("  TRACK 02 AUDIO\n"), QStringLiteral("  TRACK 02 AUDIO\n    TITLE \"空\"\n"))));
    sheet.close();

    test::whenShown<TfrmPaperSelect>([&](TfrmPaperSelect& paper) {
        paper.chooseForNewDocument(*cover.paper, true);
        keep(paper, "1_paper.png");
        test::whenShown<NewDocumentWizard>([&](NewDocumentWizard& wizard) {
            ASSERT_EQ(wizard.templateStep().thumbnails()->count(), 1);
            wizard.templateStep().chooseTemplate(0);
            keep(wizard, "2_template.png");
            wizard.templateStep().nextButton()->click();
            ui.answerFile(cue);
            EXPECT_TRUE(wizard.inputStep().importDiscFile());
            keep(wizard, "3_input.png");
            wizard.inputStep().findChild<QPushButton*>(QStringLiteral("NextButton"))->click();
        });
        paper.accept();
    });
    // The handlers above drive both dialogs while this call runs.
    ASSERT_TRUE(window->newDocumentWizard());
    ASSERT_NE(qobject_cast<TfrmQelFree*>(window->hostedScreen()), nullptr);
    keep(*window, "4_arrange.png");
    EXPECT_EQ(faceTexts(window->document(), 0), (QStringList{QStringLiteral("海 空"), QStringLiteral("夏のアルバム")}));

    const QString pdf = shots + QStringLiteral("/sheet.pdf");
    ui.answerFile(pdf);
    test::whenShown<PrintDialog>([](PrintDialog& dialog) {
        auto* destination = dialog.findChild<QComboBox*>();
        destination->setCurrentIndex(destination->findText(PrintDialog::pdfDestination()));
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("印刷開始")) button->click();
    });
    ASSERT_TRUE(window->print());
    const QImage page = test::rasterisedPdf(pdf);
    ASSERT_FALSE(page.isNull()) << "pdftoppm made no picture";
    // The title's rectangle on the first face carries ink; the strip above it none.
    const TRect face = window->document().paper()->getFaceOuterRect(0);
    // Counts pixels darker than mid-grey in a band of the face from x 200 to 1000. Face units are
    // doubled to page pixels, the scale this check assumes for the rasterised PDF, and valid()
    // skips points off the image.
    const auto ink = [&](int top, int bottom) {
        int dark = 0;
        for (int y = 2 * (face.top + top); y < 2 * (face.top + bottom); ++y)
            for (int x = 2 * (face.left + 200); x < 2 * (face.left + 1000); ++x)
                if (page.valid(x, y) && qGray(page.pixel(x, y)) < 128) ++dark;
        return dark;
    };
    // The title box from 300 to 450 must hold more than 500 dark pixels.
    EXPECT_GT(ink(kTitleTop, kTitleTop + 150), 500);
    // The strip from 50 to 250 lies above every object on the face, so it must stay blank.
    EXPECT_EQ(ink(50, 250), 0);

    // The recall dialog on the filled label, after its question.
    ui.answer(mrYes);
    test::whenShown<TfrmTemplate2>([&](TfrmTemplate2& chooser) {
        chooser.collection()->item(0)->setSelected(true);
        keep(chooser, "5_recall.png");
        chooser.pages()->setCurrentIndex(1);
        chooser.chooseFolder(collection() + QStringLiteral("/Pops"));
        keep(chooser, "6_recall_documents.png");
        chooser.reject();
    });
    EXPECT_FALSE(window->recallTemplate());
}

}  // namespace
}  // namespace poremi

/*
 * Holds the program's start-up data. The constructor installs the purpose validator, registers
 * classes, gives the frame its macro table and run conditions, loads it, then installs the
 * decorated glyph source. The owner calls the open and close methods later; they build file paths
 * by expanding the frame's macros and converting them to native form. The paper database is held
 * by pointer so that closePapers() can take it away, and the destructor uninstalls the validator
 * last.
 */
#include "app/module/main_data_module.h"

#include "objects/deco_string.h"

#include "app/module/class_registration.h"
#include "app/module/image_cache_settings.h"
#include "base/error.h"
#include "base/format.h"
#include "base/native_path.h"
#include "core/application_macros.h"
#include "paper/purpose.h"

#include <QtCore/QFileInfo>

namespace poremi {

MainDataModule::MainDataModule(const FrameEnvironment& environment) : frame_(std::make_unique<TAppFrame>()) {
    // The validator member is installed by address and stays installed until the destructor clears
    // it.
    installPurposeValidator(&purposeValidator_);
    registerAllClasses();
    TMacroString table;
    table.setLines(applicationMacroTable());
    frame_->setMacro(table);
    frame_->setExecuteCondition(ExecuteCondition::ecNeedHighColor | ExecuteCondition::ecNeedPrinter |
                                ExecuteCondition::ecExclusive | ExecuteCondition::ecPowerUsers);
    // decoFontFolder() below expands the frame's macros, so it runs after load().
    frame_->load(environment);
    installDecoGlyphs(std::make_shared<DecoGlyphSource>(decoFontFolder()));
}

QString MainDataModule::decoFontFolder() {
    const QString named = frame_->expandMacros(QStringLiteral("$(ImageFontFolder:inessential)"));
    // Quietly: a missing folder is told when the user asks for decorated strings.
    return toNativePath(frame_->locateDataFolder(named.isEmpty() ? DecoGlyphSource::kFolder : named, QString()));
}

PaperDatabaseFiles MainDataModule::paperDatabaseFiles() {
    const auto path = [this](const char* macro) { return toNativePath(frame_->expandMacros(QString::fromLatin1(macro))); };
    return PaperDatabaseFiles{path("$(PaperInfo)"), path("$(UpdatePaperInfo)"), path("$(SystemPaperInfo)"),
                              path("$(UserPreferenceFolder)")};
}

void MainDataModule::openImageCache() {
    openImageCacheAtStart(imageCache_, toNativePath(frame_->expandMacros(QStringLiteral("$(ImageCacheFile)"))));
}

void MainDataModule::openPapers(const PaperDatabaseFeedback& feedback) {
    papers_ = openPaperDatabaseAtStart(paperDatabaseFiles(), feedback);
}

void MainDataModule::openProducts() {
    try {
        products_.initialise();
    } catch (const std::exception&) {
        // The message names only the file part of the store's path, after its macros are expanded.
        const QString file = QFileInfo(toNativePath(frame_->expandMacros(products_.fileName()))).fileName();
        throw Exception(format(QStringLiteral("アプリケーションの実行に必要なファイル「%s」が開けませんでした"), {file}));
    }
}

void MainDataModule::closePapers() {
    if (!papers_) return;
    // Moving out first leaves papers_ empty even if close() throws, so a second call returns at
    // once and the destructor does not close again.
    const std::unique_ptr<TPapersV2> papers = std::move(papers_);
    papers->close();
}

MainDataModule::~MainDataModule() {
    // Unsaved changes are written by closePapers(), never here.
    papers_.reset();
    installPurposeValidator(nullptr);
}

}  // namespace poremi

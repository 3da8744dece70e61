/*
 * Holds the table of drawing tools and the object that turns them into QActions. Each entry gives
 * the command name, the captions, the ObjectTool handed to the site's designers, and the available
 * and specialMenu flags. FreeScreenTools makes one action per entry in table order, and a trigger
 * passes that entry to run. run asks the designers of the site's editor to create the object. The
 * background entry goes instead to runBackground, which edits an existing background as one
 * history change or creates one.
 */
#include "app/screens/free_screen_tools.h"

#include "document/model/editor_context.h"
#include "document/model/object_actions.h"
#include "edit/draw_site.h"
#include "objects/picture_back_image.h"

#include <QtGui/QAction>
#include <memory>

namespace poremi {

const std::vector<FreeScreenTool>& freeScreenTools() {
    // Tool name, class, opened in its editor first, drawn by the user.
    static const std::vector<FreeScreenTool> tools{
        {"actText", "文字(&T)...", "文字", {"TLOText", "TLOText"}, true, false},
        {"actWizardText", "ウイザード文字(&W)", "", {"TLOWizardText", "TLOWizardText"}, true, true},
        {"actOnePoint", "イラスト(&O)...", "イラスト集", {"TLOOnePoint", "TLOImage"}, true, false},
        {"actImageFile", "画像ファイル(&F)...", "画像ファイル", {"TLOImage", "TLOImage"}, true, false},
        {"actTwain", "SANE画像(&T)...", "SANE画像", {"TLOTwain", "TLOImage"}, true, false},
        {"actAlphaMask", "カラーマーク(&A)", "カラーマーク", {"TLOAlphaMask", "TLOAlphaMask"}, true, false},
        {"actBackground", "背景柄(&B)...", "背景柄", {"TLOBackImage", "TLOBackImage"}, true, false},
        {"actInsertionText", "差込み文字(&N)...", "", {"TLOInsText", "TLOInsText"}, true, false},
        {"actInsertionImage", "差込みイラスト(&N)...", "", {"TLOInsImage", "TLOInsImage"}, true, false},
        {"actInsertionBarcode", "差込みバーコード(&S)...", "", {"TLOInsBarCode", "TLOInsBarCode", false, true}, true, false},
        {"actNumbering", "ナンバリング(&N)...", "", {"TLONumbering", "TLONumbering"}, true, false},
        {"actDate", "日付・時間(&D)...", "日付・時間", {"TLODate", "TLODate"}, true, false},
        {"actDecoString", "飾り文字(&I)...", "", {"TLODecoString", "TLODecoString"}, true, false},
        {"actJANCode", "JANコード(&J)...", "JANコード", {"TLOJANCode", "TLOJANCode"}, true, false},
        {"actLine", "直線(&L)", "直線", {"TLOLine", "TLOLine"}, true, false},
        {"actArc", "円弧(&A)", "円弧", {"TLOCurve", "TLOCurve"}, true, false},
        {"actRect", "四角(&R)", "四角", {"TLORect", "TLORect"}, true, false},
        {"actCircle", "円(&E)", "円", {"TLOCircle", "TLOCircle"}, true, false},
        {"actDecoLine", "飾り罫線(&D)...", "飾り罫線", {"TLODecoLine", "TLODecoLine"}, true, false},
    };
    return tools;
}

// A linear search by command name that returns the first match.
const FreeScreenTool* freeScreenTool(const QString& command) {
    for (const FreeScreenTool& tool : freeScreenTools())
        if (tool.command == command) return &tool;
    return nullptr;
}

// Returns the first TLOBackImage in drawObjects() order, or null when the label has none.
TLOBackImage* labelBackground(const ObjectSite& site) {
    for (TDrawObject* object : site.drawObjects())
        if (auto* background = dynamic_cast<TLOBackImage*>(object)) return background;
    return nullptr;
}

FreeScreenTools::FreeScreenTools(std::function<TDrawSite*()> site, bool specialMenu, QObject* parent)
    : QObject(parent), site_(std::move(site)) {
    for (const FreeScreenTool& tool : freeScreenTools()) {
        auto* command = new QAction(tool.menuCaption, this);
        command->setObjectName(tool.command);
        // The enabled state comes from the table and is not changed anywhere here.
        command->setEnabled(tool.available);
        // Special-menu tools stay hidden unless specialMenu is on; all other tools are always
        // visible.
        command->setVisible(!tool.specialMenu || specialMenu);
        // The handler holds a reference to the static table entry, which lives as long as the
        // program.
        connect(command, &QAction::triggered, this, [this, &tool] { run(tool); });
        actions_.push_back(command);
    }
}

QAction* FreeScreenTools::action(const QString& command) const {
    for (QAction* candidate : actions_)
        if (candidate->objectName() == command) return candidate;
    return nullptr;
}

void FreeScreenTools::run(const FreeScreenTool& tool) {
    if (!tool.available) return;
    // The dispatch uses the class name, so every entry that makes a TLOBackImage goes through
    // runBackground.
    if (tool.object.className == u"TLOBackImage") return runBackground();
    if (TDrawSite* site = site_()) {
        site->setFocus();
        site->editor().designers().createObject(*site, tool.object);
    }
}

void FreeScreenTools::runBackground() {
    TDrawSite* site = site_();
    if (!site) return;
    site->setFocus();
    TLOBackImage* background = labelBackground(*site);
    if (!background) {
        // This dereference relies on the table containing "actBackground".
        site->editor().designers().createObject(*site, freeScreenTool(QStringLiteral("actBackground"))->object);
        return;
    }
    site->clearGhosts();
    // The change is made from the background before the designers edit it. It is committed to the
    // history only when the edit returns true; otherwise the unique_ptr drops it.
    auto change = std::make_unique<TDOChangeAction>(*background, QStringLiteral("背景変更"));
    TActionList& history = site->editor().history();
    if (site->editor().designers().edit(*background, history)) TDOChangeAction::commit(std::move(change), history);
}

}  // namespace poremi

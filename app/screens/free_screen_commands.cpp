/*
 * Assembles the free-design screen's command set and its menus. The constructor creates the edit,
 * tool, arrange and grid command groups, which all share the hooks' site callback, plus three
 * rotation actions and actions that forward to the back and menu hooks. makeMenus and
 * makeContextMenu only place these existing actions into new QMenus parented to the given widget.
 * Each menu is connected so that opening it refreshes the states first. updateStates refreshes the
 * edit, arrange and grid groups together.
 */
#include "app/screens/free_screen_commands.h"

#include "app/screens/free_screen_arrange.h"
#include "app/screens/free_screen_grid.h"
#include "app/screens/free_screen_tools.h"
#include "app/screens/screen_zoom.h"
#include "edit/arrange/arrange_wizard_order.h"
#include "edit/draw_site.h"
#include "edit/edit_command_actions.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

namespace poremi {

FreeScreenCommands::FreeScreenCommands(FreeScreenCommandHooks hooks, QObject* parent)
    : QObject(parent), hooks_(std::move(hooks)) {
    edit_ = new EditCommands(this);
    tools_ = new FreeScreenTools(hooks_.site, hooks_.specialMenu, this);
    arrange_ = new FreeScreenArrangeCommands(hooks_.site, hooks_.face, this);
    grid_ = new FreeScreenGridCommands(hooks_.site, this);
    // The angles are clockwise-named degrees: right 90 is 90, left 90 is 270, and 180 is 180. The
    // submenus list them in this order.
    for (const auto& [caption, angle] : {std::pair{QStringLiteral("右に90ﾟ(&I)"), 90},
                                         std::pair{QStringLiteral("左に90ﾟ(&E)"), 270},
                                         std::pair{QStringLiteral("180ﾟ(&O)"), 180}}) {
        auto* rotation = new TDSAOffsetAngle(caption, angle, this);
        // Each rotation is registered with the edit commands as well as kept in rotations_, which
        // addRotations lists.
        edit_->add(*rotation);
        rotations_.push_back(rotation);
    }
    back_ = new QAction(QStringLiteral("前の画面に戻る(&P)"), this);
    // The hook is called without a check, so the hooks must supply back and menu. An empty
    // std::function here would throw std::bad_function_call.
    connect(back_, &QAction::triggered, this, [this] { hooks_.back(); });
    menu_ = new QAction(QStringLiteral("メニュー(&M)"), this);
    connect(menu_, &QAction::triggered, this, [this] { hooks_.menu(); });
    properties_ = new QAction(QStringLiteral("プロパティ(&O)"), this);
    connect(properties_, &QAction::triggered, this, [this] {
        // The property command's state is recomputed first, so the choice below does not rest on a
        // stale enabled flag.
        edit_->editProperty->updateEnabled();
        if (edit_->editProperty->isEnabled())
            edit_->editProperty->trigger();
        else
            tools_->runBackground();
    });
    wizardTextOrder_ = new QAction(QStringLiteral("ウイザード文字の整列(&A)"), this);
    // The command exists either way but is shown only when the special-menu setting is on.
    wizardTextOrder_->setVisible(hooks_.specialMenu);
    connect(wizardTextOrder_, &QAction::triggered, this, [this] {
        // With no site the command does nothing.
        if (TDrawSite* site = hooks_.site()) orderWizardTexts(*site, site->window());
    });
}

FreeScreenCommands::~FreeScreenCommands() = default;

// Each call adds a new "回転" submenu holding the same three actions, so the menu bar and the
// context menu share one set of rotation objects.
void FreeScreenCommands::addRotations(QMenu& menu) const {
    QMenu* turn = menu.addMenu(QStringLiteral("回転(&T)"));
    for (TDSAOffsetAngle* rotation : rotations_) turn->addAction(rotation);
}

// Returns six top-level menus (edit, text, image, place, settings, view). The shapes menu is a
// submenu of image and is not in the list.
QList<QMenu*> FreeScreenCommands::makeMenus(QWidget* parent, const ScreenZoom& zoom) const {
    QList<QMenu*> menus;
    const auto addMenu = [&](const QString& caption) {
        menus.append(new QMenu(caption, parent));
        return menus.back();
    };
    // Looks up a tool action by its command name. Every name used below is in the tools table, so
    // none of them comes back null.
    const auto tool = [this](const char* command) { return tools_->action(QString::fromLatin1(command)); };

    QMenu* edit = addMenu(QStringLiteral("編集(&E)"));
    edit->addActions({edit_->undo, edit_->redo});
    edit->addSeparator();
    edit->addActions({edit_->cut, edit_->copy, edit_->paste, edit_->clear});
    edit->addSeparator();
    edit->addAction(edit_->selectAll);

    QMenu* text = addMenu(QStringLiteral("文字(&S)"));
    text->addActions({tool("actText"), tool("actWizardText"), wizardTextOrder_});
    text->addSeparator();
    text->addActions({edit_->horzText, edit_->vertText});
    text->addSeparator();
    text->addAction(arrange_->splitText());

    QMenu* image = addMenu(QStringLiteral("画像(&I)"));
    for (const char* command : {"actOnePoint", "actImageFile", "actTwain", "actAlphaMask", "actBackground"})
        image->addAction(tool(command));
    // The shape tools, which no other menu offers.
    QMenu* shapes = image->addMenu(QStringLiteral("図形(&Z)"));
    for (const char* command : {"actLine", "actArc", "actRect", "actCircle", "actDecoLine", "actDate", "actJANCode"})
        shapes->addAction(tool(command));

    QMenu* place = addMenu(QStringLiteral("位置(&L)"));
    place->addActions({arrange_->position(), arrange_->align()});
    place->addSeparator();
    place->addActions({arrange_->group(), arrange_->ungroup()});
    place->addSeparator();
    addRotations(*place);
    place->addActions({edit_->bringToFront, edit_->sendToBack});

    QMenu* settings = addMenu(QStringLiteral("設定(&D)"));
    settings->addMenu(QStringLiteral("オブジェクト固定(&L)"))->addActions({edit_->lock, edit_->unlock});
    settings->addMenu(QStringLiteral("オブジェクト印刷禁止(&P)"))->addActions({edit_->dontPrint, edit_->doPrint});

    QMenu* view = addMenu(QStringLiteral("表示(&V)"));
    view->addActions(zoom.actions());
    view->addSeparator();
    grid_->addTo(*view);
    view->addSeparator();
    view->addActions({back_, menu_});

    // Shapes is included because a submenu emits its own aboutToShow, so it needs its own
    // connections to refresh before it opens.
    for (QMenu* menu : {edit, text, image, shapes, place, settings, view}) {
        edit_->watchMenu(*menu);
        connect(menu, &QMenu::aboutToShow, arrange_, &FreeScreenArrangeCommands::updateStates);
        connect(menu, &QMenu::aboutToShow, grid_, &FreeScreenGridCommands::updateStates);
    }
    return menus;
}

QMenu* FreeScreenCommands::makeContextMenu(QWidget* parent) const {
    auto* menu = new QMenu(parent);
    menu->addActions({edit_->cut, edit_->copy, edit_->paste, edit_->clear});
    menu->addSeparator();
    menu->addAction(arrange_->position());
    addRotations(*menu);
    menu->addActions({edit_->bringToFront, edit_->sendToBack});
    menu->addSeparator();
    menu->addAction(properties_);
    edit_->watchMenu(*menu);
    // The context menu has no grid actions, so only the arrange commands are refreshed here,
    // besides the edit commands' own watch.
    connect(menu, &QMenu::aboutToShow, arrange_, &FreeScreenArrangeCommands::updateStates);
    return menu;
}

void FreeScreenCommands::updateStates() {
    edit_->updateStates();
    arrange_->updateStates();
    grid_->updateStates();
}

}  // namespace poremi

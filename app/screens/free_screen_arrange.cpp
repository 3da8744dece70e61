/*
 * Builds the free screen's arrange commands as QActions that act on the draw site returned by the
 * site callback when they are triggered. The commands are position, align, group, ungroup and
 * split text. Each one is made by command(), whose handler refreshes the enabled states, runs the
 * command only when a site exists and the action is still enabled, and then refreshes again.
 * Position and align first ask a mode dialog through the replaceable chooser. By default the
 * chooser runs the dialog modally, and a cancelled dialog does nothing.
 */
#include "app/screens/free_screen_arrange.h"

#include "edit/arrange/arrange_group.h"
#include "edit/arrange/arrange_mode_dialog.h"
#include "edit/arrange/arrange_split_text.h"
#include "edit/draw_site.h"

#include <QtGui/QAction>

namespace poremi {

FreeScreenArrangeCommands::FreeScreenArrangeCommands(std::function<TDrawSite*()> site,
                                                     std::function<const TFaceInfo*()> face, QObject* parent)
    : QObject(parent), site_(std::move(site)), face_(std::move(face)) {
    // Positioning needs the face info. Without it the command returns before any dialog is opened.
    position_ = command("actLocation", QStringLiteral("位置合わせ(&A)..."), [this](TDrawSite& on) {
        const TFaceInfo* face = face_();
        if (!face) return;
        TfrmLocation dialog(on.window());
        // The dialog's int mode is cast straight to PositionMode, so the dialog's numbering must
        // match that enum's values.
        if (const std::optional<int> mode = choose(dialog)) positionObjects(on, *face, PositionMode(*mode));
    });
    align_ = command("actAlign", QStringLiteral("位置揃え(&O)..."), [this](TDrawSite& on) {
        TfrmAlign dialog(on.window());
        if (const std::optional<int> mode = choose(dialog)) alignObjects(on, AlignMode(*mode));
    });
    group_ = command("actGroup", QStringLiteral("グループ化(&G)"), groupObjects);
    group_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    ungroup_ = command("actUngroup", QStringLiteral("グループ化解除(&N)"), ungroupObjects);
    ungroup_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    splitText_ = command("actSplitText", QStringLiteral("文字列の分割"), poremi::splitText);
    // An empty chooser installs the modal default, so chooser_ is never empty after construction.
    setModeChooser({});
    updateStates();
}

QAction* FreeScreenArrangeCommands::command(const char* name, const QString& caption,
                                            std::function<void(TDrawSite&)> run) {
    auto* made = new QAction(caption, this);
    made->setObjectName(QString::fromLatin1(name));
    connect(made, &QAction::triggered, this, [this, made, run = std::move(run)] {
        // A shortcut may arrive before the refresh disabled the command.
        updateStates();
        TDrawSite* site = site_();
        // The action is checked again after the refresh, so a command whose precondition no longer
        // holds is skipped rather than run on the site.
        if (site && made->isEnabled()) run(*site);
        // This second refresh shows what the command changed, so for example ungroup can become
        // enabled right after a group is made.
        updateStates();
    });
    return made;
}

void FreeScreenArrangeCommands::setModeChooser(ModeChooser chooser) {
    // A caller-supplied chooser replaces the modal dialog. Only an empty one falls back to exec(),
    // and only Accepted yields a mode.
    chooser_ = chooser ? std::move(chooser) : [](ArrangeModeDialog& dialog) -> std::optional<int> {
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.mode();
    };
}

std::optional<int> FreeScreenArrangeCommands::choose(ArrangeModeDialog& dialog) const { return chooser_(dialog); }

// Each action is disabled when there is no site; otherwise its own can-check on the site decides.
void FreeScreenArrangeCommands::updateStates() {
    TDrawSite* site = site_();
    position_->setEnabled(site && canPosition(*site));
    align_->setEnabled(site && canAlign(*site));
    group_->setEnabled(site && canGroup(*site));
    ungroup_->setEnabled(site && canUngroup(*site));
    splitText_->setEnabled(site && canSplitText(*site));
}

}  // namespace poremi

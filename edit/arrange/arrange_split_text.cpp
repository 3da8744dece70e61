/*
 * Splits each multi-line text object into one new text object per line. splitText runs
 * SplitTextEdit over the site's targets. For each source, the edit lays the lines out as
 * equal-height rows inside the source's text rectangle, centred on the page; it adds, records and
 * selects each piece. Afterwards the handles are refreshed and the move options are switched off
 * after the edit.
 */
#include "edit/arrange/arrange_split_text.h"

#include "document/model/editor_context.h"
#include "document/model/object_actions.h"
#include "edit/draw_site.h"
#include "edit/edit_command.h"
#include "objects/text_object.h"

namespace poremi {

namespace {

class SplitTextEdit : public DrawSiteEdit {
public:
    SplitTextEdit() : DrawSiteEdit(ruleFor()) {}

protected:
    bool acceptsTarget(const TDrawObject& object) const override {
        // Texts with one line or none are not targets; the static_cast relies on the rule naming
        // TLOText.
        return static_cast<const TLOText&>(object).text().size() > 1;
    }

    void eachObject(ObjectSite& site, TDrawObject& object) override {
        const auto& source = static_cast<const TLOText&>(object);
        const QStringList lines = source.text();
        const QSize area = site.logicalSize();
        // The pieces are centred on the page centre, not at the source's own position.
        const TRect frame = centerRectAt(source.textRect(), {area.width() / 2, area.height() / 2});
        // Integer division drops the remainder; e.g. a height of 100 over 3 lines gives rows of
        // 33, and 1 unit stays empty at the bottom.
        const int rowHeight = int(rectHeight(frame) / lines.size());
        site.deselectAll();
        for (qsizetype k = 0; k < lines.size(); ++k) {
            auto* piece = new TLOText(&site);
            piece->setText({lines[k]});
            // Row k starts k row heights below the frame's top, e.g. at offsets 0, 33 and 66.
            const int top = int(frame.top + k * rowHeight);
            piece->setRect({frame.left, top, frame.right, top + rowHeight});
            site.addDrawObject(*piece);
            // The site's objectAdded callback, when one is set, sees each piece before it is
            // recorded.
            if (site.objectAdded) site.objectAdded(*piece);
            piece->setCursor(Qt::PointingHandCursor);
            site.editor().history().addAction(std::make_unique<TDOAddAction>(*piece));
            piece->setSelected(true);
        }
    }

private:
    static TargetRule ruleFor() {
        TargetRule rule;
        rule.targetClassName = QStringLiteral("TLOText");
        rule.actionString = QStringLiteral("文字列の分割");
        return rule;
    }
};

}  // namespace

// A temporary edit is built only to ask its rule whether any target qualifies.
bool canSplitText(TDrawSite& site) { return SplitTextEdit().canExecute(site); }

void splitText(TDrawSite& site) {
    SplitTextEdit edit;
    if (!edit.canExecute(site)) return;
    edit.runTargets(site, site.editor().history());
    site.refreshHandles();
    site.moveOptions.switchOffAfterEdit();
}

}  // namespace poremi

/*
 * Checks that ExpandComponentMacros replaces $(...) macros in the stored string properties of a
 * component, its owned components and its string lists. Non-stored properties and text whose
 * macros fail to expand are left as they were. TMacroSample publishes a stored Caption, a
 * notStored Hidden and an owned Lines list through describeClass, so the expansion has both kinds
 * of property to walk. The FrameTest fixture supplies the frame whose macro table holds the
 * values.
 */
#include "core/component_macros.h"

#include "document/stream/class_declaration.h"
#include "document/stream/string_list.h"
#include "tests/support/frame_fixture.h"

namespace poremi {
namespace {

class TMacroSample : public TComponent {
    POREMI_PERSISTENT(TMacroSample)
public:
    QString caption;
    QString hidden;
    TStringList* lines() const { return lines_.get(); }

    const QString& getCaption() const { return caption; }
    void setCaption(const QString& v) { caption = v; }
    const QString& getHidden() const { return hidden; }
    void setHidden(const QString& v) { hidden = v; }

private:
    std::unique_ptr<TStringList> lines_ = std::make_unique<TStringList>();
};

// The class description is built once, on the first call. The notStored flag on Hidden is what
// keeps it out of the expansion, as the Hidden assertion in the first test shows.
const ClassInfo& TMacroSample::staticClassInfo() {
    static const ClassInfo info = describeClass<TMacroSample, TComponent>("TMacroSample", [](auto& c) {
        c.string("Caption", &TMacroSample::getCaption, &TMacroSample::setCaption);
        c.string("Hidden", &TMacroSample::getHidden, &TMacroSample::setHidden).notStored();
        c.object("Lines", &TMacroSample::lines);
    });
    return info;
}

class ComponentMacros : public test::FrameTest {};

TEST_F(ComponentMacros, ExpandsStoredTextsOfOwnedComponentsAndStringLists) {
    frame->macro().setValue(QStringLiteral("Who"), QStringLiteral("Poremi"));
    TMacroSample root;
    root.caption = QStringLiteral("by $(Who)");
    root.hidden = QStringLiteral("$(Who)");
    root.lines()->setLines({QStringLiteral("$(Who)"), QStringLiteral("plain")});
    // The child is reached by the expansion only because insertComponent makes it one of root's
    // components.
    auto* child = new TMacroSample;
    root.insertComponent(child);
    child->caption = QStringLiteral("$(Who)!");

    ExpandComponentMacros(root);
    EXPECT_EQ(root.caption, "by Poremi");
    EXPECT_EQ(root.hidden, "$(Who)");  // not stored, so not touched
    EXPECT_EQ(root.lines()->lines(), QStringList({"Poremi", "plain"}));
    EXPECT_EQ(child->caption, "Poremi!");
}

// Neither an unknown macro name nor an unclosed "$(" escapes ExpandComponentMacros. Each leaves
// its whole text unchanged.
TEST_F(ComponentMacros, MacroErrorsKeepTheText) {
    TMacroSample root;
    root.caption = QStringLiteral("$(NoSuchMacro)");
    root.lines()->setLines({QStringLiteral("$(unclosed")});
    ExpandComponentMacros(root);
    EXPECT_EQ(root.caption, "$(NoSuchMacro)");
    EXPECT_EQ(root.lines()->lines(), QStringList({"$(unclosed"}));
}

}  // namespace
}  // namespace poremi

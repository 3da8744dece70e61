// The application's designers open the barcode dialog on a barcode.

#include "app/module/class_registration.h"
#include "document/model/object_site.h"
#include "document/model/editor_context.h"
#include "objects/dialogs/jan_property_dialog.h"
#include "objects/jan_object.h"
#include "tests/support/frame_fixture.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <gtest/gtest.h>

namespace poremi {
namespace {

// The application's frame gives the designers the places of the shipped data.
class JanDesignerRegistration : public test::FrameTest {};

TEST_F(JanDesignerRegistration, theRegistryEditsBarcodesInTheirDialog) {
    registerAllClasses();
    EditorContext editor;
    registerAllDesigners(editor.designers(), *frame);
    ObjectSite site;
    site.setEditor(editor);
    auto* code = new TLOJANCode(&site);
    site.addDrawObject(*code);
    bool shown = false;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<TfrmJANCodeProperty*>(QApplication::activeModalWidget())) {
            shown = true;
            dialog->reject();
        }
    });
    EXPECT_FALSE(site.editObject(*code));
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace poremi

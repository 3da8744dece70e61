/*
 * Sets up the program's class registries and the designers of an editing context.
 * registerAllClasses() calls each library's registration in a fixed sequence and installs the
 * image effects. registerAllDesigners() adds the object editors to a designer list, most of them
 * sharing one picture chooser built from the frame. Order matters: later designers are asked
 * first, so TLOCreator, registered first, is asked last.
 */
#include "app/module/class_registration.h"

#include "app/module/album_screen_setup.h"
#include "app/module/picture_choice_setup.h"
#include "core/app_frame.h"
#include "document/model/designer.h"
#include "document/model/document_model_classes.h"
#include "edit/rect_ghost_designer.h"
#include "imagelib/imagelib_classes.h"
#include "objects/dialogs/alpha_mask_editor.h"
#include "objects/dialogs/back_image_editor.h"
#include "objects/dialogs/date_editor.h"
#include "objects/dialogs/deco_string_dialog.h"
#include "objects/dialogs/image_editor.h"
#include "objects/dialogs/jan_editor.h"
#include "objects/dialogs/shape_editors.h"
#include "objects/dialogs/text_editor.h"
#include "music/music_classes.h"
#include "objects/object_classes.h"
#include "paper/paper_classes.h"
#include "render/effects/filter_effects.h"
#include "render/raster/raster_classes.h"
#include "render/text/text_classes.h"

namespace poremi {

void registerAllClasses() {
    registerRasterClasses();
    installImageEffects();
    registerTextClasses();
    registerPaperClasses();
    registerDocumentModelClasses();
    registerObjectClasses();
    registerMusicClasses();
    registerImageLibClasses();
}

void registerAllDesigners(TDODesignerList& designers, TAppFrame& frame, LabelBackgrounds* backgrounds) {
    // The macro is expanded once here; the editors receive the resulting text, not the macro.
    const QString presets = frame.expandMacros(QStringLiteral("$(CoonsDistortionData)"));
    const QString pictureExtensions = frame.expandMacros(QStringLiteral("$(ImageFileExtentions)"));
    designers.registerDesigner(std::make_shared<TLOCreator>());
    // The object editors, registered later, are asked before the site's handles.
    registerSiteDesigners(designers);
    designers.registerDesigner(std::make_shared<TDOJANCodeEditor>());
    // One chooser instance is shared by every editor below that takes pictures, so they share its
    // loader, its folder history and the settings it read when it was made.
    const std::shared_ptr<PictureChoice> pictures = makePictureChoice(frame);
    designers.registerDesigner(std::make_shared<TDOImageEditor>(pictures));
    designers.registerDesigner(std::make_shared<BackImageEditor>(pictures));
    designers.registerDesigner(std::make_shared<TDOAlphaMaskEditor>(pictures));
    designers.registerDesigner(std::make_shared<TDOLineEditor>(pictures));
    designers.registerDesigner(std::make_shared<TDORectEditor>(pictures));
    // Both lambdas capture the frame by reference, which is why the frame must outlive the
    // designers.
    designers.registerDesigner(std::make_shared<TDODecoLineEditor>(
        [&frame](const QString& path, const QString& name) { return frame.locateDataFolder(path, name); }));
    designers.registerDesigner(std::make_shared<TDODecoStringEditor>(
        [&frame](const QString& path, const QString& name) { return frame.locateDataFolder(path, name); }));
    // backgrounds may be null; it is passed on unchanged to the text editor's music imports.
    designers.registerDesigner(std::make_shared<TextEditor>(presets, pictures, makeTextMusicImports(backgrounds)));
    designers.registerDesigner(std::make_shared<DateEditor>(presets, pictures));
}

}  // namespace poremi

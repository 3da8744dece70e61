/*
 * Registers the eighteen label object classes with the class registry, one RegisterClass call for
 * each.
 */
#include "objects/object_classes.h"

#include "document/stream/class_registry.h"
#include "objects/jan_object.h"
#include "objects/picture_alpha_mask.h"
#include "objects/picture_back_image.h"
#include "objects/picture_image.h"
#include "objects/date_object.h"
#include "objects/deco_string.h"
#include "objects/field_object.h"
#include "objects/insertion_objects.h"
#include "objects/numbering_object.h"
#include "objects/text_object.h"
#include "objects/shape_circle.h"
#include "objects/shape_curve.h"
#include "objects/shape_deco_line.h"
#include "objects/shape_line.h"
#include "objects/shape_rect.h"
#include "objects/wizard_text.h"

namespace poremi {

// Each class named here needs its header included above; a new object type needs both the include
// and a line in this list.
void registerObjectClasses() {
    RegisterClass<TLOJANCode>();
    RegisterClass<TLOText>();
    RegisterClass<TLOField>();
    RegisterClass<TLOWizardText>();
    RegisterClass<TLODate>();
    RegisterClass<TLOImage>();
    RegisterClass<TLOBackImage>();
    RegisterClass<TLOAlphaMask>();
    RegisterClass<TLOLine>();
    RegisterClass<TLOCurve>();
    RegisterClass<TLODecoLine>();
    RegisterClass<TLODecoString>();
    RegisterClass<TLORect>();
    RegisterClass<TLOCircle>();
    RegisterClass<TLOInsText>();
    RegisterClass<TLOInsImage>();
    RegisterClass<TLOInsBarCode>();
    RegisterClass<TLONumbering>();
}

}  // namespace poremi

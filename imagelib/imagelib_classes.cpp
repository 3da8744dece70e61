/*
 * Makes the image library's pack classes and the cache record class known to the class registry.
 */
#include "imagelib/imagelib_classes.h"

#include "document/stream/class_registry.h"
#include "imagelib/custom_image_pack.h"
#include "imagelib/cut_image_packs.h"
#include "imagelib/file_image_pack.h"
#include "imagelib/image_cache.h"

namespace poremi {

void registerImageLibClasses()
{
    RegisterClass<TCustomImagePack>();
    RegisterClass<TFileImagePack>();
    RegisterClass<TFolderImagePack>();
    RegisterClass<TMatrixImagePack>();
    RegisterClass<TFreeImagePack>();
    // The cache record is registered next to the packs because it too is a persisted component.
    RegisterClass<TImageCacheItem>();
}

}  // namespace poremi

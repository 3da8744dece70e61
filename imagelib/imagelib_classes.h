#pragma once
// Registers the persisted classes of the image library, in a fixed order.

namespace poremi {

void registerImageLibClasses();

}  // namespace poremi

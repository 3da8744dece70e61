#pragma once

namespace poremi {

// Registers the persisted music classes (the album record) with the class registry.
void registerMusicClasses();

}  // namespace poremi

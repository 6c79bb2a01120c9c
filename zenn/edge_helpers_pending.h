#pragma once
// Placeholder list, no code: helper members that wait for platform interfaces still being
// written. Whoever adds an interface adds its helpers (in an edge_helpers_<family> /
// extension_methods_<family> file pair) and strikes them from this list.
//
// Done elsewhere: UI rects and element colours (edge_helpers_ui.h), camera edges
// (extension_methods_camera.h), canvas geometry (extension_methods_ui.h), visual effects
// (extension_methods_effects.h), textures (edge_helpers_textures.h), MousePos (mouse_pos.h).
// There is no world-space text element yet, so SetAlpha has no form for it.
//
// RenameAsset(scriptableObject, newName) does nothing at run time and is left out.

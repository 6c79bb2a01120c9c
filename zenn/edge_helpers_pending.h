#pragma once
// Placeholder list, no code: helper members that wait for platform interfaces still being
// written. Whoever adds an interface adds its helpers (in an edge_helpers_<family> /
// extension_methods_<family> file pair) and strikes them from this list.
//
// Not yet: UI rects - needs platform/ui RectTransform
//   GetRectTransform(trans), SetAnchoredPosX(rect | trans, x), SetAnchoredPosY(rect | trans, y)
//
// Not yet: camera and canvas geometry - needs platform/render Camera and platform/ui Canvas
//   ExtensionMethods::Top/Bottom/Left/Right(c), ExtensionMethods::Width/Height(c),
//   TopLeft, TopRight, BottomLeft, BottomRight(c), GetWorldMousePosition(c),
//   GetWorldMousePositionPerspective(c, distance), IsOffScreen(c, renderer),
//   CanvasToViewportPosition, CanvasToWorldPosition, WorldToCanvasPosition,
//   ViewportToCanvasPosition, GetLocalSafeArea, GetLocalSafeOffsetTop,
//   GetLocalSafeOffsetBottom, SetUpAsRegularCanvas, AddImage, AddText
//   (and the small utility MousePos::worldPos, which also needs the camera finder)
//
// Not yet: element colours - needs platform/ui Image, RawImage, Text, the world-space text
//   and platform/render SpriteRenderer
//   SetAlpha(element, t), MoveAlpha(element, target, speed), GetSpriteRenderer(rt),
//   ScaleToSize(sprite, width, height, keepAspectRatio)
//
// Not yet: visual effects - needs platform/ui Image, Text and materials on UI elements
//   BlurIn, BlurOut, FadeIn, FadeOut, MatrixEffect, MatrixEffectNumbers
//
// Not yet: textures - needs platform/render render targets and PNG writing
//   EdgeHelpers::ToTexture2D(renderTexture), ExtensionMethods::ToTexture2D(texture),
//   Bake(rawImage), SaveTextureAsPNG(texture, fullPath)
//
// RenameAsset(scriptableObject, newName) does nothing at run time and is left out.

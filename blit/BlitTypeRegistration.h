#pragma once
// The built-in blit types in their fixed order. Object files store a blit
// type as its index in BlitTypeNames, so the order is data: 0 "Normal",
// 1 "Transparent Mask", 2 "Blend Black Bias", 3 "Blend Test Light",
// 4 "Blit As Shadow", 5 "Normal Scale", 6 "Blend Amplify Light".
class CBlitType;

// Makes and names the built-in types; called once at start-up, before any
// drawing. Later calls do nothing.
void RegisterBlitTypes();

CBlitType* GetNormalBlitType();
CBlitType* GetTransparentMaskBlitType();
CBlitType* GetBlendBlackBiasBlitType();
CBlitType* GetBlendAmplifyLightBlitType();
CBlitType* GetShadowBlitType();
CBlitType* GetNormalScaleBlitType();

// The wrapped (tile) and tiled-normal types, not named in BlitTypeNames:
// the toolkit and the skins draw with these instances directly. Made with
// the others.
CBlitType* GetWrappedBlitType();
CBlitType* GetTiledNormalBlitType();

// The tinted 32-bit types of BlitX's tinted fast path, not named in
// BlitTypeNames: each made on its first request (after RegisterBlitTypes)
// and kept until exit. They draw the source scaled by their tint (SetTint),
// always at opacity 1.0.
CBlitType* GetTintAlphaBlitType();
CBlitType* GetTintAdditiveBlitType();

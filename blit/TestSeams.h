#pragma once
// The entry points of blit/ that only tests, tools and benchmarks use:
// included from tests/, tools/ and bench/ alone (scripts/check_layers.py),
// so the shipped library links none of them in. Each section names the
// header whose interface it belongs to.

// ---- blit/SmallSpriteBlit.h -----------------------------------------------------
// On by default; off, every such blit walks the runs (the benchmark compares
// both).
void SmallSprite_SetEnabled(bool enabled);

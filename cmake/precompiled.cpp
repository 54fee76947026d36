// Carries the precompiled standard headers that the other targets reuse.

#pragma once
// GLSL bodies of the renderer's programs, without a version line (GlProgram adds the one the
// context needs), so that each compiles both as GL 3.3 core and as GLES 3.0.
namespace sc::shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kStaticVertex;
extern const char* const kStaticFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kPresentVertex;
extern const char* const kClearVertex;
extern const char* const kClearFragment;
extern const char* const kEdgeFilterFragment;
extern const char* const kUiVertex;
extern const char* const kUiShapeFragment;  // needs "#define SHAPE n" in front
extern const char* const kUiTextFragment;
extern const char* const kUiSolidFragment;

}  // namespace sc::shaders

#pragma once
// The rooms' panoramas as places: each room is a handful of boxes (walls, floor, doors, posts,
// furniture) around the eye, each of one material, under a sky or a ceiling, and every face of
// the scene's cube is the view through it from the eye (one ray a pixel, four samples), so the
// walls meet at the cube's edges whichever way the view turns. Metres; the eye at the origin,
// x to the right, y up, the wall ahead at negative z (face 3).
#include "Painting.h"

#include <vector>

// How a material's surface is patterned (by where a ray meets it).
enum class Pattern {
    Plain,
    Boards,  // boards of `size` metres, their seams across the wall's or floor's length
    Planks,  // floor or deck planks along z, `size` wide, with butt joints
    Stone,   // courses of blocks `size` high, laid with staggered joints
    Tiles,   // square tiles of `size`, two tones
    Stripes  // horizontal bands of `size`, the seam colour every other band
};

struct Material {
    Rgb colour;
    Pattern pattern = Pattern::Plain;
    float size = 0.2f;
    Rgb seam = {0, 0, 0};
    float light = 1.0f;  // > 1 glows (lamps, lit windows): not shaded by the facing
};

struct Block {
    float x0, y0, z0, x1, y1, z1;
    Material material;
};

// What a ray that meets no block shows.
enum class Backdrop {
    Dusk,   // an evening sky over the sea, the sun low behind the visitor
    Day,    // a pale day sky over grass
    Night   // a starry night over a dark sea
};

struct Place {
    std::vector<Block> blocks;
    Backdrop backdrop = Backdrop::Day;
    float seaLevel = -3.0f;  // the sea's (or the ground's) height outdoors
    float fog = 0.0f;        // how much of the backdrop's horizon colour the far blocks take
};

// The view of the place through face `face` of the scene's cube, size × size pixels.
SamplePicture renderFace(const Place& place, int face, int size);

// Where the ray through the centre of a pixel of a face meets the place: how deep along the
// axis the face looks down (the wall ahead of a room `front` metres away lies `front` deep;
// infinite where the ray meets no block) and how high over the eye.
struct FacePoint {
    float depth;
    float height;
};

// The points of face `face`, size × size, rows top first.
std::vector<FacePoint> facePoints(const Place& place, int face, int size);

// The direction (not normalised) through the point (a, b) of a face, a to the right and b up,
// both -1...1, as the scene's cube maps its faces.
void faceDirection(int face, float a, float b, float direction[3]);

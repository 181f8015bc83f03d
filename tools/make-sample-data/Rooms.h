#pragma once
// The seven rooms of the islet as Scenes.cpp writes them: each room's place (Panorama.h), the
// things a click reaches or the story moves (objects and animations, drawn by their own
// functions over the cells they take on the wall ahead) and its exits. A thing's pick zone,
// where the story's clicks expect it, is the part of its cells that its picture covers.
#include "CameraLook.h"
#include "Panorama.h"

#include <cstdint>
#include <optional>
#include <vector>

// Every room's floor (or deck, or lawn) lies this far below the eye.
const float kFloor = -1.6f;

// The wall ahead (face 3) is cut into an 8 × 8 grid of cells; frames and faces are drawn at
// kPictureSize pixels a face.
const int kGrid = 8;
const int kPictureSize = 512;
const int kCellPixels = kPictureSize / kGrid;

// A cell of the grid; y counts from the bottom.
struct Cell {
    int x, y;
};

// The rectangle of pixels (rows top first) covering cells of a kPictureSize picture.
struct Box {
    int x0, y0, x1, y1;
    float cx() const { return 0.5f * float(x0 + x1); }
    float cy() const { return 0.5f * float(y0 + y1); }
    float width() const { return float(x1 - x0); }
    float height() const { return float(y1 - y0); }
};

Box cellsBox(const std::vector<Cell>& cells);

// An object (one frame) or animation on the wall ahead. draw paints frame `frame` within the
// box of its cells on a transparent picture.
struct Thing {
    const char* name;  // at most 4 characters
    int frames;
    std::vector<Cell> cells;
    bool marker;       // whether the scene description gives it a help marker
    void (*draw)(SamplePicture& picture, const Box& box, int frame);
    // Whether the story takes it or removes it from the room (a shell picked up, a door opened
    // away); a thing that stays ends showing its last frame.
    bool leaves = false;
    // Where the picture also carries a piece of what lies round the thing (a padlock's cell, its
    // piece of the shut door), draws only what of frame `frame` takes clicks; null when the
    // whole picture takes them.
    void (*drawClickable)(SamplePicture& picture, const Box& box, int frame) = nullptr;
    // The look the room shows it at when the story puts it in the scene: its marker shows whole
    // on the screen there.
    CameraLook look = {};
};

// An exit to a scene under "3D/" through cells of one face, in a wall `wall` metres deep along
// that face's axis: its marker stands at the centre of `cells`, and a click goes through where
// the doorway is seen in `cells` and the `doorway` cells below them. Where something stands in
// front of the doorway, it takes the clicks there and the exit does not: a block of the place
// standing out of the wall towards the eye (a counter, a cupboard), or a thing that stays in
// the room, as its last frame draws it (a thing that answers clicks takes them on its picture
// first anyway; the door or gate an exit opens through draws in its doorway only until then).
// The exit's `way`, the boxes that outline what leads through it (a ladder up to a hatch, from
// rail to rail), takes clicks for it too, wherever nothing of the place stands in front of it
// and no thing that stays draws.
struct Exit {
    const char* linked;
    int face;
    float wall;
    std::vector<Cell> cells;
    std::vector<Cell> doorway = {};
    std::vector<Block> way = {};
    // Where its marker stands when not at the centre of its cells (on its way, clear of what
    // the screen's top edge shows over the room).
    std::vector<Cell> markerCells = {};
};

// What a thing's picture covers for clicks, from what it draws on a size × size face (nonzero
// in `drawn`): the pixels it draws and those it encloses, which no path of undrawn pixels links
// to the face's edge (the hole of a coil, the gaps between a gate's bars).
std::vector<uint8_t> coveredByPicture(std::vector<uint8_t> drawn, int size);

// For each pixel of the exit's face (size × size, rows top first), whether the ray through it
// meets the exit's way, nothing of the place standing in front of it.
std::vector<bool> wayShown(const Place& place, const Exit& exit, int size);

struct Room {
    const char* path;  // without ".wp"
    Place place;
    std::vector<Thing> things;
    std::vector<Exit> exits;
    // Paints what the boxes do not give (the far ferry, a chart on the wall) over a rendered face.
    void (*decorate)(SamplePicture& picture, int face) = nullptr;
};

// The rooms, walked in this order from the jetty to the lantern gallery.
Room jettyRoom();
Room boathouseRoom();
Room gardenRoom();
Room kitchenRoom();
Room chartRoom();
Room observatoryRoom();
Room galleryRoom();
// The cells of the observatory's window (ahead, face 3), where its stars twinkle.
std::vector<Cell> observatoryWindowCells();
// The centres of `count` stars in the observatory's window cells, each reaching `reach` pixels
// from its centre all in the open sky (where the view meets no block and the mainland shore does
// not show), each cross apart from the others, spread over the cells by steps of `step` pixels.
// Fewer when the sky holds fewer.
std::vector<Cell> observatorySkyStars(int count, int reach, Cell step);
// The look of the raised telescope, as the observatory's script (3D/isle/Warp_0105.lua under
// the sample's source data folder) sets it in RaiseTelescope(); empty, with a line on stderr,
// when the script does not tell it.
const std::optional<CameraLook>& raisedTelescopeLook();

// A disc on a face: its centre and radius in pixels (rows top first).
struct Disc {
    float cx, cy, radius;
};
// The brass plate with a star on the kitchen's door to the chart room, which tells that door
// from the garden's (on the wall ahead): within the exit's cells, where a click goes through
// the door, and clear of the cells of the stove and the teapot standing below it.
extern const Disc kKitchenStarPlate;

// Copies into `picture`, within the box, the pixels of `with` that differ from `without`: what a
// part of a place (`with` rendered with it, `without` without it) adds to a face.
void copyWhereDifferent(SamplePicture& picture, const SamplePicture& with, const SamplePicture& without, const Box& box);

// A box of a material from corner to corner.
Block block(float x0, float y0, float z0, float x1, float y1, float z1, const Material& material);
// Walls 0.3 m thick round the eye from `bottom` to `top`, on the left, on the right, ahead
// (`front` metres away, when `ahead` is true) and behind; the others `half` metres away.
void walls(Place& place, float front, float half, float bottom, float top, const Material& material, bool ahead);
// The four walls, the floor and the ceiling of a room around the eye: `front` metres to the
// wall ahead, `half` to each of the others, the floor `eye` metres below the eye and the
// ceiling `above` metres over it.
void roomShell(Place& place, float front, float half, float eye, float above, const Material& wall,
               const Material& floor, const Material& ceiling);
// A door in the wall ahead (z = -depth) or the right-hand wall (x = depth, right = true), from
// x (or z) left to right and from the floor at `bottom` to `top`: a frame of trim and a door
// of boards, or a dark opening when open.
void door(Place& place, bool rightWall, float depth, float left, float right, float bottom, float top,
          const Material& trim, const Material& leaf);

// How one of the islet's people looks. The figure in a room and the portrait in the dialog box
// are both drawn from it, so that they show the same person.
struct Look {
    enum Headwear { Hair, LongHair, Cap, CooksHat };
    enum Whiskers { Shaven, Beard, Moustache };
    Rgb skin;
    Rgb clothes;
    Headwear headwear;
    Rgb headwearColour; // the hair, or the cap or hat over it
    Whiskers whiskers;
    Rgb whiskersColour;
    bool apron;         // a lighter apron down the front of the clothes
    Rgb lips{120, 50, 50};
};
extern const Look kInesLook;
extern const Look kPimLook;
extern const Look kOdoLook;

// The apron's colour over the clothes of a look.
Rgb apronOf(const Look& look);

// A head of that look about (cx, cy): hair or hat, face, eyes, mouth and whiskers, at `scale`
// times the size of the rooms' figures (whose face is 16 pixels across from its centre).
void head(SamplePicture& picture, float cx, float cy, float scale, const Look& look);

// A person seen to the waist, standing on `bottom` about cx: body, neck, arms (the right one
// lifted in the second pose) and head.
void person(SamplePicture& picture, float cx, float bottom, const Look& look, bool armRaised);

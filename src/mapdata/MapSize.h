#pragma once
// A map's width and height in tiles (8 x 8-pixel cells).

struct MapSize {
    int width = 0;
    int height = 0;

    friend bool operator==(const MapSize &, const MapSize &) = default;
};

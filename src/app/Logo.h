#pragma once
// The ORVEL logo: four map cells, one of them mirrored, drawn at any size. Used for the window
// icon, the About window and the desktop icons.
#include <QImage>

QImage DrawOrvelLogo(int size);

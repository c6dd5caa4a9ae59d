#include "game.h"
void LayOutGallery() {}
void LoadGalleryPage(int) {}
void UpdateGallery() {}
void GalleryLeftClick(int, int, PathBuffer&) {}
void GalleryRightClick() {}

/* example_blurfont: text drawn from a glyph sheet.
 *
 * The sheet "Data\font.bmp" holds 256 cells of 28 x 32 pixels on magenta;
 * "Data\font.inf" says how far the pen moves after each character, one
 * number per line. The text is drawn at twice the sheet's size. */
#include <stdint.h>
#include <stdlib.h>

#include <velmor/velmor.h>

#include "font_inf.h"

int main(void) {
    Vel *vel = velCreateVel();
    if (!vel->methods->OpenWindow(vel, "Example X - MotionBlur", 1024, 768, 16, 0)) return 1;
    vel->methods->SetClearColor(vel, 1.0f, 0.0f, 0.0f);
    vel->methods->HideMouseCursor(vel);
    vel->methods->SetVSync(vel, 1);

    int8_t *advances = calloc(256, 1);
    ReadFontInf("Data\\font.inf", advances);
    BitmapFont *font = velCreateBitmapFont();
    font->methods->Load(font, "Data\\font.bmp", 28, 32, advances, 255, 0, 255, 1.0f, 2.0f);
    free(advances); /* Load keeps its own copy */

    do {
        vel->methods->ClearScreen(vel);
        font->methods->DrawText(font, "velmor Engine", 100, 568);
        vel->methods->Flip(vel);
    } while (!vel->methods->ProcessMessage(vel));

    vel->methods->CloseWindow(vel);
    return 0;
}

/* A C host that does one thing that can fail, for the check of what the
 * engine writes to stderr about the cause (check_diagnostics.sh):
 *   diagnostics_host window          open a window
 *   diagnostics_host image FILE      load FILE into a sprite
 *   diagnostics_host material FILE   load a material file
 *   diagnostics_host emitter FILE    load a .pmf file into an emitter
 * The exit status is 0 when the call succeeded, 1 when it failed. */
#include <stdio.h>
#include <string.h>

#include <velmor/velmor.h>

int main(int argc, char **argv) {
    int ok = 0;
    if (argc == 2 && strcmp(argv[1], "window") == 0) {
        Vel *vel = velCreateVel();
        ok = vel->methods->OpenWindow(vel, "diagnostics", 320, 240, 16, 0) == 1;
        if (ok) vel->methods->CloseWindow(vel);
        velDeteleVel(vel);
    } else if (argc == 3 && strcmp(argv[1], "image") == 0) {
        Sprite *sprite = velCreateSprite();
        ok = sprite->methods->LoadFromFile(sprite, argv[2], 0, 0) == 1;
        velDeleteSprite(sprite);
    } else if (argc == 3 && strcmp(argv[1], "material") == 0) {
        Material *material = velCreateMaterial();
        material->methods->Load(material, argv[2]);
        velDeleteMaterial(material);
        ok = 1; /* Load has no result; only its stderr line tells */
    } else if (argc == 3 && strcmp(argv[1], "emitter") == 0) {
        ParticleEmitter *emitter = velCreateParticleEmitter();
        ok = emitter->methods->LoadFromFile(emitter, argv[2]) == 1;
        velDeleteParticleEmitter(emitter);
    } else {
        fprintf(stderr, "usage: %s window | image FILE | material FILE | emitter FILE\n", argv[0]);
        return 2;
    }
    return ok ? 0 : 1;
}

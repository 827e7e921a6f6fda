/* A C99 host of the placeholder DLL (export_table_probe.c): compiled against
 * the public header as a host sees it (the functions marked dllimport),
 * linked with the import library, started under Wine. It passes when the
 * loader finds the DLL and all twelve imports resolve and run. */
#include <stdio.h>
#include <velmor/velmor.h>

int main(void) {
    int calls = 0;
    calls += velCreateVel() == NULL;
    calls += velDeteleVel(NULL) == 0;
    calls += velCreateSprite() == NULL;
    calls += velDeleteSprite(NULL) == 0;
    calls += velCreateMaterial() == NULL;
    calls += velDeleteMaterial(NULL) == 0;
    calls += velCreateParticleEmitter() == NULL;
    calls += velDeleteParticleEmitter(NULL) == 0;
    calls += velCreateFont(NULL) == NULL;
    calls += velDeteleFont(NULL) == 0;
    calls += velCreateBitmapFont() == NULL;
    calls += velDeleteBitmapFont(NULL) == 0;
    printf("%d of 12 imports called\n", calls);
    return calls == 12 ? 0 : 1;
}

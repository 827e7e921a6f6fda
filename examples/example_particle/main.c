/* example_particle: two particle emitters. A fire set up in code sprays in
 * every direction on its own timer; a smoke effect comes from an emitter
 * file and is fed one particle every 20 ms by this program, whatever emit
 * time the file holds. */
#include <stdint.h>
#include <time.h>

#include <velmor/velmor.h>

static uint32_t TickCount(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (uint32_t)((uint64_t)now.tv_sec * 1000u + (uint64_t)now.tv_nsec / 1000000u);
}

int main(void) {
    Vel *vel = velCreateVel();
    if (!vel->methods->OpenWindow(vel, "Example X - Particle", 1024, 768, 16, 0)) return 1;
    vel->methods->SetClearColor(vel, 0.0f, 0.0f, 0.0f);
    vel->methods->SetVSync(vel, 1);

    ParticleEmitter *fire = velCreateParticleEmitter();
    fire->methods->Setup(fire, "Data\\Particle\\Fire 002.png", 1, 1.0f, VEL_BLEND_ADDITIVE, 200, 200, 0, 360, 1.0f, 0.0f, 10.0f, 1.0f);
    ParticleEmitter *smoke = velCreateParticleEmitter();
    smoke->methods->LoadFromFile(smoke, "Data\\Materials\\smoke.pmf");
    smoke->methods->SetPositionX(smoke, 400);
    smoke->methods->SetPositionY(smoke, 400);
    uint32_t lastTick = 0;

    do {
        vel->methods->ClearScreen(vel);
        fire->methods->EmitTimed(fire);
        fire->methods->UpdateAndDraw(fire);
        smoke->methods->UpdateAndDraw(smoke);
        const uint32_t now = TickCount();
        if (now > lastTick + 20) {
            lastTick = now;
            smoke->methods->EmitParticle(smoke);
        }
        vel->methods->Flip(vel);
    } while (!vel->methods->ProcessMessage(vel));

    vel->methods->CloseWindow(vel);
    return 0;
}

/* example_animation: a player that turns towards the mouse and, while the Up
 * arrow key is held, walks over a scrolling floor.
 *
 * The player stays in the middle of the window. Walking moves the camera
 * (camX, camY) through the world and shifts OpenGL's modelview matrix the
 * opposite way: the floor scrolls its texture, the fire stays at its place
 * in the world and so moves across the screen. */
#include <math.h>
#include <stdint.h>
#include <time.h>

#include <GL/gl.h>
#include <velmor/velmor.h>

static uint32_t TickCount(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (uint32_t)((uint64_t)now.tv_sec * 1000u + (uint64_t)now.tv_nsec / 1000000u);
}

int main(void) {
    Vel *vel = velCreateVel();
    if (!vel->methods->OpenWindow(vel, "Example X - Animation", 1024, 768, 16, 0)) return 1;
    vel->methods->SetVSync(vel, 1);

    Sprite *floor = velCreateSprite();
    floor->methods->LoadFromFile(floor, "Data\\TileSet\\Floor 006.png", VEL_BLEND_ALPHA, 1);
    floor->methods->SetFrameSize(floor, 1056, 768); /* the tile repeats over the whole frame */

    Sprite *body = velCreateSprite();
    body->methods->LoadFromFile(body, "Data\\Player\\Player PumpGun.tga", VEL_BLEND_ALPHA, 1);
    body->methods->SetMaskColor(body, 0, 0, 0, 0);

    Sprite *legs = velCreateSprite();
    legs->methods->LoadFromFile(legs, "Data\\Player\\anim.tga", VEL_BLEND_ALPHA, 1);
    legs->methods->SetMaskColor(legs, 0, 0, 0, 0);
    legs->methods->SetFrameSize(legs, 96, 96);

    ParticleEmitter *fire = velCreateParticleEmitter();
    fire->methods->Setup(fire, "Data\\Particle\\Fire 002.png", 1, 1.0f, VEL_BLEND_ADDITIVE, 200, 200, 0, 360, 1.0f, 0.0f, 10.0f, 1.0f);

    const int px = 512 - body->methods->GetWidth(body) / 2;
    const int py = 384 - body->methods->GetHeight(body) / 2;
    float camX = 0.0f, camY = 0.0f;
    int frame = 0, step = 1;
    uint32_t lastTick = 0;

    do {
        vel->methods->ClearScreen(vel);
        const int cx = (int)lrintf(camX), cy = (int)lrintf(camY);
        floor->methods->DrawFrame(floor, cx, cy, 0, 0);
        floor->methods->SetTextureOffset(floor, cx, cy);

        legs->methods->DrawFrame(legs, px + cx, py + cy, frame, 0);
        body->methods->Draw(body, px + cx, py + cy);

        const int mouseX = vel->methods->GetMouseX(vel), mouseY = vel->methods->GetMouseY(vel);
        const int angle = body->methods->PointAt(body, 512, 384, mouseX, mouseY);
        legs->methods->PointAt(legs, 512, 384, mouseX, mouseY);
        legs->methods->Rotate(legs, -90); /* the legs strip faces right, the body up */

        fire->methods->EmitTimed(fire);
        fire->methods->UpdateAndDraw(fire);

        if (vel->methods->KeyDown(vel, VEL_KEY_UP)) {
            const uint32_t now = TickCount();
            if (now > lastTick + 80) {
                lastTick = now;
                if (frame == 4) step = -1;
                if (frame == 0) step = 1;
                frame += step;
            }
            const float a = (float)angle * 2.0f * 3.14159265f / 360.0f;
            camX += 2.0f * cosf(a);
            camY += 2.0f * sinf(a);
            /* The engine leaves the modelview matrix alone between frames, so
             * this shift accumulates and keeps the player in the middle. */
            glMatrixMode(GL_MODELVIEW);
            glTranslatef(-2.0f * cosf(a), -2.0f * sinf(a), 0.0f);
        } else {
            frame = 2; /* standing */
        }

        vel->methods->Flip(vel);
    } while (!vel->methods->ProcessMessage(vel));

    vel->methods->CloseWindow(vel);
    return 0;
}

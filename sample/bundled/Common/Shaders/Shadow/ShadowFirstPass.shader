// The first pass of the projected shadows: each caster is flattened onto the pitch along the sun and drawn, from the
// match camera, into the screen-sized shadow texture, whose alpha says how dark the ground is there.
#pragma name Custom/Shadow/FirstPass
#pragma blend off
#pragma depth off

// Toward the ground, as the shadow manager sets it; its y must be below zero.
uniform vec4 _LightDirection = 0, -1, 0, 1;
uniform float _ShodowIntensity = 0.5;

// The promise of what Move below does, by which a camera that cannot see the flattened figure leaves it out.
#pragma flatten _LightDirection 0 -1

#pragma vertex
vec3 Move(vec3 world) {
    // A figure kept out of sight below the pitch throws nothing onto it: beyond the far plane, it is not drawn.
    if (world.y < -1.0)
        return vec3(0, 1e6, 0);
    vec3 light = _LightDirection.y < -1e-4 ? _LightDirection.xyz : vec3(0, -1, 0);
    return vec3(world.x - light.x * world.y / light.y, 0, world.z - light.z * world.y / light.y);
}

#pragma pixel
vec4 Shade() {
    return vec4(0, 0, 0, clamp(_ShodowIntensity, 0.0, 1.0));
}

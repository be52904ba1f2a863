// An athlete's own shadow: the figure flattened onto the pitch along the sun, in the tint of the shadow controller,
// which gives each colour channel on a scale of 0 to 255. It writes its depth, so that where the flattened limbs
// overlap the grass is darkened once.
#pragma name Custom/Shadow/Planar
#pragma blend alpha
#pragma depth write

// Toward the ground, as the shadow controller sets it; straight down until it does.
uniform vec4 _LightDirection = 0, -1, 0, 0;
uniform vec4 _MainTint = 22, 32, 19, 1;

// The promise of what Move below does, by which a camera that cannot see the flattened figure leaves it out.
#pragma flatten _LightDirection 0.02 -1

#pragma vertex
vec3 Move(vec3 world) {
    // A figure kept out of sight below the pitch throws nothing onto it: beyond the far plane, it is not drawn.
    if (world.y < -1.0)
        return vec3(0, 1e6, 0);
    vec3 light = _LightDirection.y < -1e-4 ? _LightDirection.xyz : vec3(0, -1, 0);
    return vec3(world.x - light.x * world.y / light.y, 0.02, world.z - light.z * world.y / light.y);
}

#pragma pixel
vec4 Shade() {
    return vec4(clamp(_MainTint.rgb / 255.0, 0.0, 1.0), 0.55 * clamp(_MainTint.a, 0.0, 1.0));
}

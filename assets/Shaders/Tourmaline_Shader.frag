// The Tourmaline shards: the sprite with a shimmer running across it.
uniform sampler2D texture;
uniform float shimmerIntensity;
uniform float time;

void main()
{
    vec2 uv = gl_TexCoord[0].xy;
    vec4 colour = texture2D(texture, uv);
    float band = 0.5 + 0.5 * sin((uv.x + uv.y) * 12.0 - time);
    vec3 shine = colour.rgb + vec3(0.6, 0.4, 0.8) * band * shimmerIntensity;
    gl_FragColor = vec4(min(shine, vec3(1.0)), colour.a) * gl_Color;
}
